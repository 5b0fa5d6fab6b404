/*
 * Treats a list of notes as one selection: it filters, sorts and searches them, edits them
 * together, and reduces an attribute to one answer for the group. Every, Any and Collect carry
 * most of the yes/no tests and filters, and the filters return a new vector and leave this one
 * alone. The named edits go through ChangeAll, which keeps one StChanges batch open for the whole
 * loop. The vector holds plain pointers and deletes no note, so the notes must outlive it. Random
 * picks draw on one process-wide generator behind a mutex.
 */
#include "model/NodeVector.h"

#include <algorithm>
#include <mutex>
#include <ostream>
#include <stdexcept>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "graphics/PColor.h"
#include "foundation/STime.h"
#include "foundation/SetList.h"
#include "model/Node.h"
#include "model/NodeInheritance.h"
#include "model/NodeSet.h"
#include "model/PropertyList.h"
#include "model/StChanges.h"
#include "platform/core/Mutex.h"

namespace plx {

namespace {

// The implicit conversion to the base can change the address, so comparisons with a Linked pointer
// go through it and are made on the same side.
Linked const* LinkedSide(Node const* note) { return note; }

// Process-wide, so that picks differ from call to call; guarded because any thread may pick.
platform::Mutex& RandomMutex() {
    static platform::Mutex mutex{platform::LockRank::kLeaf, "NodeVector random"};
    return mutex;
}

// Seeded from the system on first use. Drawing a number changes the generator's state, so callers
// hold RandomMutex for as long as they use the reference.
std::mt19937& SharedGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

bool NodeVector::AttributeComparator::operator()(Node const* a, Node const* b) const {
    // Whole-number parts, so 1.2 and 1.7 fall in one class. NaN and out-of-range values compare
    // as 0 rather than through an undefined conversion.
    auto whole = [this](Node const* note) -> int64_t {
        double number = note->GetDouble(name);
        // The limits lie just inside the int64_t range of about 9.22e18. The test is written as a
        // negation because both comparisons are false for NaN, which then also lands here.
        if (!(number > -9.2e18 && number < 9.2e18)) return 0;
        return static_cast<int64_t>(number);
    };
    return whole(a) < whole(b);
}

// Dated notes run newest first. An undated note goes ahead of a dated one, and two undated notes
// tie; testing db first gives that tie and keeps the ordering strict, as the standard sorts
// require.
bool NodeVector::DateComparator::operator()(Node const* a, Node const* b) const {
    STime da = a->GetDate(name);
    STime db = b->GetDate(name);
    if (db.IsNever()) return false;
    if (da.IsNever()) return true;
    return db < da;
}

// A null note gives an empty vector. Add itself makes no such test, and the loops below
// dereference what they find, so callers should add real notes only.
NodeVector::NodeVector(Node* note) {
    if (note) Add(note);
}

NodeVector::NodeVector(NodeSet const& notes) {
    for (Node* note : notes) Add(note);
}

// Opens no StChanges batch, unlike ChangeAll. The block must not add or remove members of this
// vector, since that would invalidate the iterators of the loop.
void NodeVector::Apply(Block const& block) const {
    for (Node* note : *this) block(note);
}

void NodeVector::Stream(std::ostream& stream,
                        std::function<void(std::ostream&, Node*)> const& block) const {
    for (Node* note : *this) block(stream, note);
}

// True for an empty vector, as std::all_of is. HasImmediateValue and AgentsAndContainers pass that
// on, while OnlyAdornments and HasKeyAttribute rule out emptiness first.
bool NodeVector::Every(Test const& test) const { return std::all_of(begin(), end(), test); }

bool NodeVector::Any(Test const& test) const { return std::any_of(begin(), end(), test); }

Node* NodeVector::First(Test const& test) const {
    auto it = std::find_if(begin(), end(), test);
    return it == end() ? nullptr : *it;
}

// The starting value is also a floor: an empty vector gives -9999, and so does one whose measures
// all lie below it.
int64_t NodeVector::Largest(Measure const& measure) const {
    int64_t largest = -9999;
    for (Node* note : *this) largest = std::max(largest, measure(note));
    return largest;
}

// The starting value is also a ceiling: an empty vector gives 9999, and so do measures of 12000
// and 15000.
int64_t NodeVector::Smallest(Measure const& measure) const {
    int64_t smallest = 9999;
    for (Node* note : *this) smallest = std::min(smallest, measure(note));
    return smallest;
}

NodeVector NodeVector::Collect(Test const& test) const {
    NodeVector found;
    std::copy_if(begin(), end(), std::back_inserter(found), test);
    return found;
}

void NodeVector::SortByOutlineOrder() { std::sort(begin(), end(), OutlineOrderComparator()); }

// std::sort is not stable, so notes whose values share a whole part, such as 1.2 and 1.7, may come
// out in either order.
void NodeVector::SortByAttribute(std::string const& name) {
    std::sort(begin(), end(), AttributeComparator(name));
}

int NodeVector::IndexOf(Linked const* linked) const {
    for (size_t i = 0; i < size(); ++i)
        if (LinkedSide(data()[i]) == linked) return static_cast<int>(i);
    return -1;
}

int NodeVector::IndexOf(Node const* note) const {
    auto it = std::find(begin(), end(), note);
    return it == end() ? -1 : static_cast<int>(it - begin());
}

bool NodeVector::Has(Linked const* linked) const { return IndexOf(linked) >= 0; }

bool NodeVector::HasNode(Node const* note) const { return Has(LinkedSide(note)); }

Node* NodeVector::First() const { return empty() ? nullptr : front(); }

Node* NodeVector::Last() const { return empty() ? nullptr : std::vector<Node*>::back(); }

void NodeVector::Add(Node* note) { push_back(note); }

// The index is signed, so both ends are checked. A bad index throws, where First() and Last()
// answer null for an empty vector.
Node* NodeVector::at(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= size())
        throw std::out_of_range("NodeVector index out of range");
    return data()[index];
}

// Takes out every occurrence of the note and keeps the others in order. The result is worked out
// before erase, which invalidates the iterator it depends on.
bool NodeVector::Remove(Node const* note) {
    auto it = std::remove(begin(), end(), note);
    bool found = it != end();
    erase(it, end());
    return found;
}

// Membership stays as it is; the name is passed to each note's own Remove.
void NodeVector::Remove(std::string const& name) {
    ChangeAll([&name](Node* note) { note->Remove(name); });
}

NodeVector NodeVector::RemoveAliases() const {
    return Collect([](Node* note) { return !note->IsAlias(); });
}

NodeVector NodeVector::RemoveAdornments() const {
    return Collect([](Node* note) { return !note->IsAdornment(); });
}

NodeVector NodeVector::RemoveLocked() const {
    return Collect([](Node* note) { return !note->IsLocked(); });
}

NodeVector NodeVector::Adornments() const {
    return Collect([](Node* note) { return note->IsAdornment(); });
}

// Each note is looked up by a linear search of the others, so the cost grows with the product of
// the two sizes.
NodeVector NodeVector::RemoveNodes(NodeVector const& others) const {
    return Collect([&others](Node* note) { return !others.HasNode(note); });
}

bool NodeVector::OnlyAdornments() const {
    return !empty() && Every([](Node* note) { return note->IsAdornment(); });
}

// The lock covers the draw as well as the fetch of the generator. The overload below takes no
// lock, so its caller answers for the generator passed in.
Node* NodeVector::Random() const {
    platform::MutexLock hold(RandomMutex());
    return Random(SharedGenerator());
}

Node* NodeVector::Random(std::mt19937& generator) const {
    if (empty()) return nullptr;
    // Both bounds are inclusive, hence size() - 1; the empty test above keeps that from wrapping
    // round.
    std::uniform_int_distribution<size_t> pick(0, size() - 1);
    return data()[pick(generator)];
}

// After the same seed, the same sequence of picks on vectors of the same sizes gives the same
// positions, provided no other thread draws in between.
void NodeVector::SeedRandom(uint32_t seed) {
    platform::MutexLock hold(RandomMutex());
    SharedGenerator().seed(seed);
}

void NodeVector::UpdateAgentsNow() const {
    ChangeAll([](Node* note) { note->UpdateAgent(); });
}

void NodeVector::UpdateRulesNow() const {
    ChangeAll([](Node* note) { note->UpdateRule(); });
}

// Reverses this vector in place and returns a copy of the result, so changes to the returned
// vector do not reach this one.
NodeVector NodeVector::reverse() {
    std::reverse(begin(), end());
    return *this;
}

void NodeVector::Insert(Node* note) { insert(begin(), note); }

NodeVector NodeVector::Append(NodeVector const& other) {
    // Other may be this very vector: walk a copy.
    NodeVector const adding = other;
    // The test looks at the growing vector, so a note that occurs twice in the other list is added
    // once. Duplicates already here stay.
    for (Node* note : adding)
        if (!HasNode(note)) Add(note);
    return *this;
}

// An empty result can mean no notes, differing values or a shared empty value; the caller cannot
// tell these apart.
std::string NodeVector::SharedValue(std::string const& name) const {
    if (empty()) return std::string();
    std::string const shared = front()->GetString(name);
    for (Node* note : *this)
        if (note->GetString(name) != shared) return std::string();
    return shared;
}

bool NodeVector::HasImmediateValue(std::string const& name) const {
    return Every([&name](Node* note) {
        Attribute const* attribute = note->GetAttribute(name);
        ModelHold hold(note->Lock());
        return attribute && note->DoGetImmediate(attribute) != nullptr;
    });
}

// Values are compared after narrowing to 32 bits. -1 stands for no notes or differing numbers, and
// is also what a shared -1 returns.
int32_t NodeVector::SharedNumber(std::string const& name) const {
    if (empty()) return -1;
    int32_t const shared = static_cast<int32_t>(front()->GetLong(name));
    for (Node* note : *this)
        if (static_cast<int32_t>(note->GetLong(name)) != shared) return -1;
    return shared;
}

// Three answers: 0 for false or no notes, 1 for true, 2 for a mixture.
int NodeVector::SharedBoolean(std::string const& name) const {
    if (empty()) return 0;
    bool const shared = front()->GetBoolean(name);
    for (Node* note : *this)
        if (note->GetBoolean(name) != shared) return 2;
    return shared ? 1 : 0;
}

// Falls back on the mean when the values differ: 1, 2 and 6 give 3. Equal values return the first
// one itself, which avoids rounding from the division.
double NodeVector::SharedDouble(std::string const& name) const {
    if (empty()) return 0.0;
    double const first = front()->GetDouble(name);
    double sum = 0.0;
    bool differ = false;
    for (Node* note : *this) {
        double number = note->GetDouble(name);
        if (!(number == first)) differ = true;
        sum += number;
    }
    return differ ? sum / static_cast<double>(size()) : first;
}

PColor NodeVector::SharedColor(std::string const& name) const {
    PColor const grey(32768, 32768, 32768);
    if (empty()) return grey;
    PColor const shared = front()->GetColor(name);
    for (Node* note : *this)
        if (!(note->GetColor(name) == shared)) return grey;
    return shared;
}

// Indents relative to the shallowest note, so depths 3, 4 and 3 give no tab, one tab and no tab.
// Taking the minimum first keeps the tab count from going negative. A carriage return ends each
// title, the last included.
std::string NodeVector::TitleList() const {
    if (empty()) return std::string();
    long smallest = front()->GetLong("OutlineDepth");
    for (Node* note : *this) smallest = std::min(smallest, note->GetLong("OutlineDepth"));
    std::string text;
    for (Node* note : *this) {
        text.append(static_cast<size_t>(note->GetLong("OutlineDepth") - smallest), '\t');
        text += note->DisplayName();
        text += '\r';
    }
    return text;
}

bool NodeVector::HasKeyAttribute(std::string const& name) const {
    return !empty() && Every([&name](Node* note) {
        return SetList(note->GetString("KeyAttributes")).Has(name);
    });
}

// Set and list attributes contribute their separate items, other attributes their whole string,
// even an empty one. The type is looked up for each note through its own AttributeInfo.
std::set<std::string> NodeVector::Values(std::string const& name) const {
    std::set<std::string> values;
    for (Node* note : *this) {
        std::string value = note->GetString(name);
        AttributeInfo info(note);
        if (info.IsSetAttribute(name) || info.IsListAttribute(name)) {
            for (auto const& item : SetList(value)) values.insert(item);
        } else {
            values.insert(std::move(value));
        }
    }
    return values;
}

// The batch is made from the first note, hence the empty test, and lives until the loop is done.
// It is const because the list stays the same while the notes change.
void NodeVector::ChangeAll(std::function<void(Node*)> const& change) const {
    if (empty()) return;
    StChanges batch(front());
    for (Node* note : *this) change(note);
}

void NodeVector::Set(std::string const& name, std::string const& value) {
    ChangeAll([&](Node* note) { note->Set(name, value); });
}

void NodeVector::SetLong(std::string const& name, long number) {
    ChangeAll([&](Node* note) { note->SetLong(name, number); });
}

void NodeVector::SetDouble(std::string const& name, double number) {
    ChangeAll([&](Node* note) { note->SetDouble(name, number); });
}

void NodeVector::SetBoolean(std::string const& name, bool flag) {
    ChangeAll([&](Node* note) { note->SetBoolean(name, flag); });
}

void NodeVector::ChangedAttribute(std::string const& name) const {
    ChangeAll([&](Node* note) { note->ChangedAttribute(name); });
}

// Parents are compared as pointers, so notes without a father count as having the same one.
bool NodeVector::SameParent() const {
    if (empty()) return true;
    Node* const parent = front()->Father();
    return Every([parent](Node* note) { return note->Father() == parent; });
}

bool NodeVector::AgentsAndContainers() const {
    return Every([](Node* note) { return note->IsAgent() || note->IsContainer(); });
}

// A count of zero or less means all notes. With 10 notes and a count of 3, only the first three
// places are put in order and the rest is cut off. Notes with equal dates may come in either
// order.
NodeVector NodeVector::FirstInOrder(int count, DateComparator const& order) const {
    size_t wanted = count <= 0 ? size() : std::min(size(), static_cast<size_t>(count));
    NodeVector sorted = *this;
    std::partial_sort(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(wanted), sorted.end(),
                      order);
    sorted.resize(wanted);
    return sorted;
}

NodeVector NodeVector::Newest(int count) const { return FirstInOrder(count, CreateComparator()); }

NodeVector NodeVector::MostRecentlyModified(int count) const {
    return FirstInOrder(count, ModifiedComparator());
}

// Notes agree only if they inherit the very same Value object; equal text held in two objects does
// not count. The output is cleared first, so it is empty whenever the answer is false. The text
// itself is read from the first note's prototype.
bool NodeVector::GetCommonInheritedValueAsString(std::string const& name, std::string& out) const {
    out.clear();
    if (empty()) return false;
    // The notes of a vector share one document, and so one lock.
    ModelHold hold(front()->Lock());
    Value const* shared = nullptr;
    for (Node* note : *this) {
        Attribute const* attribute = note->GetAttribute(name);
        Value const* inherited =
            attribute ? NodeInheritance(note).InheritFromPrototype(attribute) : nullptr;
        if (!inherited) return false;
        if (!shared) shared = inherited;
        if (inherited != shared) return false;
    }
    Node const* prototype = front()->GetPrototype();
    if (!prototype) return false;
    out = prototype->GetShortString(name);
    return true;
}

bool NodeVector::AnyElementIsDescendedFrom(Node const* ancestor) const {
    return Any([ancestor](Node* note) { return note->IsDescendedFrom(ancestor); });
}

// Undated notes are skipped, and Never comes back only when no note has a date. Never also marks
// that nothing has been found yet, so the first real date is taken without a comparison.
STime NodeVector::ExtremeDate(std::string const& name, bool latest) const {
    STime found = STime::Never();
    for (Node* note : *this) {
        STime date = note->GetDate(name);
        if (date.IsNever()) continue;
        if (found.IsNever() || (latest ? found < date : date < found)) found = date;
    }
    return found;
}

STime NodeVector::EarliestDate(std::string const& name) const { return ExtremeDate(name, false); }

STime NodeVector::LatestDate(std::string const& name) const { return ExtremeDate(name, true); }

// Equal means the same note pointers in the same order; two selections of the same notes in
// different orders are unequal.
bool NodeVector::operator==(NodeVector const& other) const {
    return static_cast<std::vector<Node*> const&>(*this) ==
           static_cast<std::vector<Node*> const&>(other);
}

Node const* ConstNodeVector::at(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= notes_.size())
        throw std::out_of_range("ConstNodeVector index out of range");
    return notes_[static_cast<size_t>(index)];
}

}  // namespace plx
