#include "attributes/Attribute.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "attributes/AttributeNameComparator.h"
#include "attributes/Value.h"
#include "foundation/NameTable.h"
#include "foundation/SetList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Ascii.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr std::string_view kUserCategory = "User";

// The blanks a formatted stream read skips.
bool IsStreamBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Names handed out numbers, for the whole process: a name's number never changes and is never
// given to another name. Made on first use and never freed, so no other static object meets it
// unmade or gone.
//
// An import may bring a hundred thousand names: each is found with one look into a flat table of
// small slots (NameTable), and its name is then read where its number says, in names kept in the
// order they were numbered, so that no node is made or walked per name.
class NameKeys {
public:
    uint32_t For(std::string const& name) {
        std::lock_guard<std::mutex> hold(mutex_);
        auto const [key, added] = keys_.FindOrInsert(name, static_cast<uint32_t>(names_.size()));
        if (added) names_.push_back(name);
        return key;
    }

    void Prefetch(std::span<std::string_view const> names) const {
        std::lock_guard<std::mutex> hold(mutex_);
        for (std::string_view const name : names) keys_.Prefetch(name);
    }

    void Reserve(std::size_t more) {
        std::lock_guard<std::mutex> hold(mutex_);
        // Names are numbered for the whole process and never given up: a document opened or
        // imported again brings names that are mostly numbered already, and room for all of them
        // again would only double the tables.
        if (more <= names_.size()) return;
        names_.reserve(names_.size() + more);
        keys_.Reserve(names_.size() + more);
    }

private:
    static constexpr uint32_t kFree = ~uint32_t{0};
    struct NameOfKey {
        std::vector<std::string> const* names;
        std::string_view operator()(uint32_t key) const { return (*names)[key]; }
    };

    mutable std::mutex mutex_;
    // Indexed by number.
    std::vector<std::string> names_;
    NameTable<uint32_t, kFree, NameOfKey> keys_{NameOfKey{&names_}};
};

NameKeys& TheNameKeys() {
    static NameKeys* const keys = new NameKeys;  // never destroyed: declarations outlive statics
    return *keys;
}

}  // namespace

Attribute::Attribute(std::string const& name, Attribute* parent, AttributeType::Type type)
    : type_(type) {
    if (parent) parent->AddSon(this);
    // Not virtual yet at this point, by design: the stored form is always the normalised one.
    Attribute::SetName(name);
}

Attribute::~Attribute() {
    // Declarations own their sons through the intrusive tree (Tree.h).
    while (Attribute* son = Son()) {
        son->Unhook();
        delete son;
    }
}

bool Attribute::IsValidAttributeName(std::string const& name) { return !name.empty(); }

bool Attribute::HoldsCode(std::string const& name, Attribute const* declaration) {
    if (name == "HTMLExportCommand" || name == "AutoFetchCommand" || name == "AgentQuery")
        return true;
    return declaration && declaration->GetType() == AttributeType::kAction;
}

std::string Attribute::NormalizeName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (char c : text) {
        if (IsStreamBlank(c)) continue;
        name.push_back(ascii::IsAlnum(c) ? c : '_');
    }
    return name;
}

bool Attribute::IsNormalName(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return ascii::IsAlnum(c) || c == '_'; });
}

void Attribute::ReserveKeys(std::size_t more) { TheNameKeys().Reserve(more); }

void Attribute::PrefetchKeys(std::span<std::string_view const> names) {
    TheNameKeys().Prefetch(names);
}

ValueRef Attribute::EmptyString() { return Value::ForString(std::string()); }

void Attribute::SetName(std::string const& name) {
    name_ = NormalizeName(name);
    uint32_t const old = key_;
    key_ = TheNameKeys().For(name_);
    if (old != kNoKey && old != key_) keyGeneration_.fetch_add(1, std::memory_order_release);
}

bool Attribute::NeedToWrite(Node const* note, Attribute const* attribute,
                            Value const* value) const {
    if (!attribute || !value) return false;
    if (attribute->IsHidden()) return false;
    if (attribute->IsDate()) return true;
    if (attribute->IsSequential()) return true;
    std::string const& name = attribute->Name();
    if (name == "ID" || name == "Creator") return false;
    if (!attribute->CanInherit()) return true;
    if (!note) return !value->equal(attribute->GetDefaultValue(nullptr));
    if (name == "HTMLExportChildren" && note->IsAgent() && value->AsBoolean()) return true;
    if (Node const* prototype = note->GetPrototype())
        return !value->equal(prototype->Get(attribute));
    return !value->equal(attribute->GetDefaultValue(note));
}

void Attribute::Sort() {
    platform::AssertMainThread();
    Sort(TreeComparator(std::make_shared<AttributeNameComparator>()));
}

bool Attribute::IsAttributeCategory() const { return HasChildren(); }

// The base keeps no default: the handle gives the value up.
void Attribute::SetDefault(ValueRef) {}

void Attribute::SetDefault(std::string const& text) { SetDefault(Value::Create(type_, text)); }

void Attribute::SetDefaultBoolean(bool flag) { SetDefault(Value::ForBoolean(flag)); }

Value const* Attribute::GetDefaultValue(Node const*) const { return nullptr; }

Value const* Attribute::GetTheDefaultValue() const { return nullptr; }

std::string Attribute::GetDefaultValueAsString(Node const* note) const {
    Value const* value = GetDefaultValue(note);
    return value ? value->AsString() : std::string();
}

std::string Attribute::GetDefaultValueAsString() const {
    Value const* value = GetTheDefaultValue();
    return value ? value->AsString() : std::string();
}

std::string Attribute::GetDefaultValueAsXML(Hypertext*) const {
    Value const* value = GetTheDefaultValue();
    return value ? value->AsXML() : std::string();
}

void Attribute::NewlyCreated(Node*) {}

void Attribute::Normalize(Node* note) const {
    if (!note || !IsSet()) return;
    std::vector<std::string> items = SetList(note->GetString(this), ';').GetList();
    std::sort(items.begin(), items.end());
    SetList sorted;
    for (auto const& item : items) sorted.do_insert(item);
    note->Set(this, sorted.ToString(";"));
}

bool Attribute::IsUserAttribute() const {
    for (Attribute const* a = this; a; a = a->Father()) {
        if (a->IsRoot()) return false;
        if (!a->IsValid()) return false;
        if (a->Name() == kUserCategory) return true;
    }
    return false;
}

void Attribute::Initialize(Hypertext* document) {
    if (!document || !IsSequential() || !IsNumber()) return;
    Node* root = document->GetRoot();
    if (!root) return;
    for (Node* note = root->Next(); note; note = note->Next()) InitializeSequentialValue(note);
}

std::string Attribute::Category() const {
    Attribute const* father = Father();
    return father ? father->Name() : std::string();
}

std::string Attribute::Description() const {
    return described_ ? described_->description : std::string();
}

void Attribute::SetDescription(std::string const& text) {
    if (!described_) {
        if (text.empty()) return;
        described_ = std::make_unique<Described>();
    }
    described_->description = text;
    KeepDescribedOnlyIfSet();
}

std::string Attribute::SuggestedValues() const {
    return described_ ? described_->suggestedValues.ToString(";") : std::string();
}

void Attribute::SuggestedValues(std::string const& text) {
    platform::AssertMainThread();
    if (!described_) {
        if (text.empty()) return;
        described_ = std::make_unique<Described>();
    }
    described_->suggestedValues.Set(text, ';');
    KeepDescribedOnlyIfSet();
}

void Attribute::KeepDescribedOnlyIfSet() {
    if (described_ && described_->description.empty() && described_->suggestedValues.empty())
        described_.reset();
}

void Attribute::InitializeSequentialValue(Node* note) {
    if (!note || note->IsAlias()) return;
    Value const* defaultValue = GetDefaultValue(note);
    int32_t const last = defaultValue ? defaultValue->AsLong() : 0;
    {
        ModelHold hold(note->Lock());
        if (Value const* held = note->DoGet(this); held && held->AsLong() > last) return;
    }
    // Wraps like the 32-bit counter it stands for, without overflowing signed arithmetic.
    int32_t const next = static_cast<int32_t>(static_cast<uint32_t>(last) + 1u);
    SetDefault(Value::ForInt(next));
    note->Set(this, Value::ForInt(next));
}

}  // namespace plx
