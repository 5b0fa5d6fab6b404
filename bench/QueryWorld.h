/*
 * Builds one data set twice, as notes in a document and as rows in SQLite, so that a query over
 * either side should count the same things. A single loop derives both from the note's index,
 * which makes the data the same in every run. TheWorld builds it on the first call and hands out
 * the same object afterwards. SqliteCount then prepares a count against that world's connection,
 * and its Run can be repeated for as long as the world lives.
 */
#pragma once

// The benchmarks' shared world: 100,000 generated notes in containers of 1,000, and the same rows
// in an in-memory SQLite table, the floor that agent queries are measured against. Made once per
// program, on first use.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/StIgnoreChanges.h"

namespace plx::bench {

constexpr int kNotes = 100000;
constexpr int kPerContainer = 1000;

// Picked by i % 7, so the 7 there must follow the number of entries. "red dark" and "Red" tell an
// exact match from a prefix match, and a case-sensitive one from one that ignores case.
char const* const kColors[] = {"red", "blue", "green", "red dark", "yellow", "Red", "gray"};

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
        // One transaction around all the inserts spares a commit for each row.
        database.Run("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database.handle, "INSERT INTO notes VALUES(?, ?, ?, ?, ?, ?)", -1,
                           &insert, nullptr);
        Node* container = nullptr;
        Node* elder = nullptr;
        notes.reserve(kNotes);
        for (int i = 0; i < kNotes; ++i) {
            // At i = 1000 a second box starts, placed after the first as its elder, and its own
            // notes begin again with no elder.
            if (i % kPerContainer == 0) {
                container = Node::Create(("Box " + std::to_string(i)).c_str(), root, container, 0,
                                         0, false);
                elder = nullptr;
            }
            std::string const name = "Note " + std::to_string(i);
            char const* color = kColors[i % 7];
            bool const checked = i % 3 == 0;
            // Note 70 gets width 0, height 3.75 (70 % 13 = 5), "red", and is unchecked.
            double const width = i % 10;
            double const height = (i % 13) * 0.75;
            Node* note = Node::Create(name.c_str(), container, elder, 0, 0, false);
            note->Set("Color", color);
            note->SetBoolean("Checked", checked);
            note->SetDouble("Width", width);
            note->SetDouble("Height", height);
            // Kept in index order, so notes[i] is the row with id i.
            notes.push_back(note);
            elder = note;

            sqlite3_bind_int(insert, 1, i);
            // Copied by SQLite, as the string ends with this iteration; the colour literals last.
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, color, -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, checked ? 1 : 0);
            sqlite3_bind_double(insert, 5, width);
            sqlite3_bind_double(insert, 6, height);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before it takes new bindings.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        database.Run("COMMIT");
    }

    Hypertext doc;
    Database database;
    std::vector<Node*> notes;
};

inline World& TheWorld() {
    static World* world = new World();
    return *world;
}

// Counts the rows the WHERE clause holds for, once per iteration: the SQLite floor.
class SqliteCount {
public:
    SqliteCount(World& world, char const* where) {
        std::string const sql = std::string("SELECT count(*) FROM notes WHERE ") + where;
        sqlite3_prepare_v2(world.database.handle, sql.c_str(), -1, &statement_, nullptr);
    }
    ~SqliteCount() { sqlite3_finalize(statement_); }
    SqliteCount(SqliteCount const&) = delete;
    SqliteCount& operator=(SqliteCount const&) = delete;
    long Run() {
        sqlite3_step(statement_);
        // count(*) without grouping yields exactly one row, even for no matches, so one step is
        // enough.
        long const matches = sqlite3_column_int64(statement_, 0);
        sqlite3_reset(statement_);
        return matches;
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace plx::bench
