// Agent queries over 100,000 generated notes beside SQLite counting the equivalent WHERE clause
// over the same rows in an in-memory table, in the same run. Each form's tree is parsed once;
// one iteration evaluates it for every note and counts the notes it holds true for, as an agent
// pass does. Compare each BM_Query/<form> with BM_SQLite/<form>.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "action/AAValue.h"
#include "action/AgentActionExpressionParser.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

constexpr int kNotes = 100000;
constexpr int kPerContainer = 1000;

char const* const kColors[] = {"red", "blue", "green", "red dark", "yellow", "Red", "gray"};

struct Form {
    char const* query;
    char const* where;
};

// The query forms and their equivalents; queries match patterns without regard to case.
Form const kForms[] = {
    {"Color(^red$)", "color = 'red' COLLATE NOCASE"},
    {"$Checked", "checked"},
    {"Name(^Note 1)", "name LIKE 'Note 1%'"},
    // Operators.
    {"$Color==\"red\" & $Width>3", "color = 'red' AND width > 3"},
    {"$Width>3 | $Checked", "width > 3 OR checked"},
    {"!$Checked", "NOT checked"},
    {"$Width*2 >= $Height+1", "width * 2 >= height + 1"},
};
constexpr int kFormCount = sizeof kForms / sizeof kForms[0];

// Owns an SQLite handle.
struct Database {
    sqlite3* handle = nullptr;
    Database() {
        if (sqlite3_open(":memory:", &handle) != SQLITE_OK) std::abort();
    }
    ~Database() { sqlite3_close(handle); }
    void Run(char const* sql) const {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", error);
            std::abort();
        }
    }
};

struct World {
    World() {
        // Filled without change notices: each one outside a batch would walk the whole document.
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        database.Run(
            "CREATE TABLE notes(id INTEGER PRIMARY KEY, name TEXT, color TEXT, checked INTEGER, "
            "width REAL, height REAL)");
        database.Run("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database.handle, "INSERT INTO notes VALUES(?, ?, ?, ?, ?, ?)", -1,
                           &insert, nullptr);
        Node* container = nullptr;
        Node* elder = nullptr;
        notes.reserve(kNotes);
        for (int i = 0; i < kNotes; ++i) {
            if (i % kPerContainer == 0) {
                container = Node::Create(("Box " + std::to_string(i)).c_str(), root, container, 0,
                                         0, false);
                elder = nullptr;
            }
            std::string const name = "Note " + std::to_string(i);
            char const* color = kColors[i % 7];
            bool const checked = i % 3 == 0;
            double const width = i % 10;
            double const height = (i % 13) * 0.75;
            Node* note = Node::Create(name.c_str(), container, elder, 0, 0, false);
            note->Set("Color", color);
            note->SetBoolean("Checked", checked);
            note->SetDouble("Width", width);
            note->SetDouble("Height", height);
            notes.push_back(note);
            elder = note;

            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, color, -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, checked ? 1 : 0);
            sqlite3_bind_double(insert, 5, width);
            sqlite3_bind_double(insert, 6, height);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        database.Run("COMMIT");
    }

    Hypertext doc;
    Database database;
    std::vector<Node*> notes;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

void BM_Query(benchmark::State& state) {
    World& world = TheWorld();
    Form const& form = kForms[state.range(0)];
    std::unique_ptr<AAValue> tree = AgentActionExpressionParser::Parse(form.query, false);
    long matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (Node* note : world.notes) {
            MatchList context;
            if (LogicalResult(tree->Value(note, context)).IsTrue()) ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetItemsProcessed(state.iterations() * kNotes);
    state.SetLabel(form.query);
}

void BM_SQLite(benchmark::State& state) {
    World& world = TheWorld();
    Form const& form = kForms[state.range(0)];
    std::string const sql = std::string("SELECT count(*) FROM notes WHERE ") + form.where;
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(world.database.handle, sql.c_str(), -1, &count, nullptr);
    long matches = 0;
    for (auto _ : state) {
        sqlite3_step(count);
        matches = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        benchmark::DoNotOptimize(matches);
    }
    sqlite3_finalize(count);
    state.counters["matches"] = static_cast<double>(matches);
    state.SetItemsProcessed(state.iterations() * kNotes);
    state.SetLabel(form.where);
}

BENCHMARK(BM_Query)->DenseRange(0, kFormCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite)->DenseRange(0, kFormCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
