#include "import/OPMLReader.h"

#include <algorithm>
#include <array>
#include <span>
#include <sstream>
#include <utility>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/BuiltInPrototypes.h"
#include "attributes/Props.h"
#include "attributes/Value.h"
#include "document/XMLItem.h"
#include "editing/NodeCleanupAction.h"
#include "foundation/EntityParser.h"
#include "import/ImportLimits.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeIndexing.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/Ascii.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

Hypertext* DocumentOf(Node* note) { return note ? note->GetHypertext() : nullptr; }

}  // namespace

OPMLReader::OPMLReader(Node* target, KeyAttributesTo keys)
    : target_(target),
      keys_(keys),
      handled_{"url", "URL", "htmlUrl", "xmlUrl", "text", "_note", "_status"},
      refusals_(DocumentOf(target), CodeRefusals::Source::kImport) {}

OPMLReader::~OPMLReader() { Dispose(); }

bool OPMLReader::Finish() {
    XMLItem* root = GetRoot();
    if (!root) return false;
    if (!target_) return true;
    platform::AssertMainThread();
    // One batch for the whole outline: sorting and the views' notices run once, when it closes,
    // not after every note.
    StChanges batch(target_);
    targetDepth_ = NestingLimit::DepthOf(target_);
    if (XMLItem* body = root->First("body"))
        for (XMLItem* outline : body->Children())
            if (outline->Is("outline")) Prescan(outline);
    // In name order, as the declarations are made and the key attributes listed.
    inNameOrder_.resize(userNames_.size());
    for (std::uint32_t i = 0; i < inNameOrder_.size(); ++i) inNameOrder_[i] = i;
    auto const byName = [this](std::uint32_t a, std::uint32_t b) {
        return userNames_[a].name < userNames_[b].name;
    };
    // One outline's names come in name order already (XMLAttributes): seen in one pass.
    if (!std::is_sorted(inNameOrder_.begin(), inNameOrder_.end(), byName))
        std::sort(inNameOrder_.begin(), inNameOrder_.end(), byName);
    MakeUserAttributes();
    for (XMLItem* child : root->Children()) {
        if (child->Is("head"))
            DoHead(child);
        else if (child->Is("body"))
            DoBody(child);
    }
    ImportLimits::ReportNesting(nesting_, target_);
    std::string const keys = KeyAttributeList();
    AttributeInfo info(target_->GetHypertext());
    if (keys_ == KeyAttributesTo::kDocumentDefault) {
        if (info.HasAttribute("KeyAttributes")) info.SetDefault("KeyAttributes", keys);
    } else if (!keys.empty()) {
        SetKeyAttributes(keys);
    }
    refusals_.Report(target_);
    return true;
}

std::string OPMLReader::KeyAttributeList() {
    if (hasURL_) return "URL";
    return std::move(declaredKeys_);
}

namespace {

// Names of letters, digits and underscores joined by ";", none empty (the names are distinct).
bool ReadsAsWritten(std::string_view keys) {
    bool empty = true;
    for (char const c : keys) {
        if (c == ';') {
            if (empty) return false;
            empty = true;
        } else if (ascii::IsAlnum(c) || c == '_') {
            empty = false;
        } else {
            return false;
        }
    }
    return !empty;
}

}  // namespace

void OPMLReader::SetKeyAttributes(std::string const& keys) {
    Attribute const* const attribute = target_->GetAttribute("KeyAttributes");
    if (!attribute || !attribute->IsValid()) return;
    if (attribute->GetType() == AttributeType::kFile) {
        for (Node* note : made_) note->Set(attribute, keys);
        return;
    }
    // The list may name thousands of attributes: it is read once and its value shared by every
    // note made (values never change once made). Distinct names of letters, digits and
    // underscores, as declared names mostly are, read back as they are written: such a list needs
    // no reading at all.
    ValueRef const value = attribute->GetType() == AttributeType::kSet && ReadsAsWritten(keys)
                               ? Value::Create(keys)
                               : Value::Create(attribute->GetType(), keys);
    for (Node* note : made_) note->Set(attribute, value);
}

void OPMLReader::DoHead(XMLItem* head) {
    for (XMLItem* child : head->Children())
        if (child->Is("expansionState")) expansionState_ = child->Text();
}

void OPMLReader::DoBody(XMLItem* body) {
    Node* previous = nullptr;
    for (XMLItem* child : body->Children()) {
        if (!child->Is("outline")) continue;
        DoOutline(child, target_, previous);
        previous = lastMade_;
    }
    // Tidied once its last outline is in place: the arrangement a tidy after each outline
    // would end with.
    Tidy(target_);
}

Node* OPMLReader::MakeNote(XMLItem* outline, Node* father, Node* elder) {
    std::string const& text = outline->Get("text");
    std::string const name = MakeName(text);
    Node* note = NodeMaker(target_).Make(name, father, elder, 0, 0);
    if (!note) return nullptr;
    made_.push_back(note);
    // Indexed once its values are all set: each string value set would index it again, reading
    // every value it has so far.
    NodeIndexing(note).Suspend();
    if (outline->Has("description"))
        SetText(note, MakeText(outline->Get("description")));
    else if (outline->Has("_note"))
        SetText(note, MakeText(outline->Get("_note")));
    else if (name != text)
        SetText(note, MakeText(text));
    bool hasURL = false;
    for (char const* attribute : {"URL", "url", "htmlUrl", "xmlUrl"}) {
        if (!outline->Has(attribute)) continue;
        SetURL(note, outline->Get(attribute));
        hasURL = true;
        break;
    }
    if (!hasURL && !outline->Get("_status").empty()) note->SetBoolean("Checked", true);
    ImportUserAttributes(note, outline);
    NodeIndexing(note).Resume();
    return note;
}

Node* OPMLReader::DoOutline(XMLItem* outline, Node* father, Node* elder) {
    lastMade_ = elder;
    if (!father) return nullptr;
    int const fatherDepth =
        father == target_ && targetDepth_ >= 0 ? targetDepth_ : NestingLimit::DepthOf(father);
    NestingLimit::Place place = nesting_.Inside(father, fatherDepth);
    if (!place.beside || (elder && elder->Father() == place.container)) place.after = elder;
    Node* const made = MakeNote(outline, place.container, place.after);
    if (!made) return nullptr;
    nesting_.Made(place, made);
    lastMade_ = made;
    // Each level: the outlines still to read, the note they belong to and where their notes go
    // (into it, or beside it at the nesting limit) after the last note made there.
    struct Level {
        std::vector<XMLItem*> const* outlines;
        size_t next;
        Node* note;
        NestingLimit::Place children;
    };
    std::vector<Level> levels{
        {&outline->Children(), 0, made, nesting_.Inside(made, place.depth + 1)}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.outlines->size()) {
            Level const done = level;
            levels.pop_back();
            Tidy(done.note);
            // Notes placed beside it at the limit come before the next note made there.
            Node* const last =
                done.children.container == done.note ? done.note : done.children.after;
            if (!levels.empty()) {
                levels.back().children.after = last;
            } else if (place.container == done.children.container) {
                lastMade_ = last;
            }
            continue;
        }
        XMLItem* child = (*level.outlines)[level.next++];
        NestingLimit::Place& into = level.children;
        Node* note = MakeNote(child, into.container, into.after);
        if (!note) continue;
        nesting_.Made(into, note);
        if (child->ChildCount() == 0) continue;
        levels.push_back({&child->Children(), 0, note, nesting_.Inside(note, into.depth + 1)});
    }
    return made;
}

void OPMLReader::Tidy(Node* container) {
    if (container && container->Son()) NodeCleanupAction(container, 0.5, false).Redo();
}

std::string OPMLReader::MakeName(std::string const& text) const {
    return text.substr(0, text.find("&#10;"));
}

std::string OPMLReader::MakeText(std::string const& text) const {
    std::istringstream stream(text);
    return EntityParser(stream).Token();
}

void OPMLReader::SetURL(Node* note, std::string const& url) {
    note->Set("URL", url);
    hasURL_ = true;
}

void OPMLReader::SetText(Node* note, std::string const& text) {
    std::string lines = text;
    for (char& c : lines)
        if (c == '\n') c = '\r';
    NodeText(note).SetText(lines);
}

void OPMLReader::Prescan(XMLItem* outline) {
    std::vector<XMLItem*> pending{outline};
    while (!pending.empty()) {
        XMLItem* item = pending.back();
        pending.pop_back();
        usersAt_.emplace(item, userOf_.size());
        // An outline of many attributes (many thousands, some files) gets room for them at once,
        // and asks for the slots of its names a few ahead of looking them up, so that the waits
        // for a large table's memory overlap.
        auto const& pairs = item->Attributes().GetAttributeList();
        std::size_t const more = pairs.size();
        if (more > userIndex_.Size()) {
            userIndex_.Reserve(userIndex_.Size() + more);
            userNames_.reserve(userNames_.size() + more);
            userOf_.reserve(userOf_.size() + more);
        }
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < std::min(kAhead, more); ++i)
            userIndex_.Prefetch(pairs[i].first);
        for (std::size_t i = 0; i < more; ++i) {
            if (i + kAhead < more) userIndex_.Prefetch(pairs[i + kAhead].first);
            std::string const& name = pairs[i].first;
            if (handled_.count(name)) {
                userOf_.push_back(kNoUser);
                continue;
            }
            auto const [found, added] =
                userIndex_.FindOrInsert(name, std::uint32_t(userNames_.size()));
            if (added) userNames_.push_back({name});
            userOf_.push_back(found);
        }
        pending.insert(pending.end(), item->Children().begin(), item->Children().end());
    }
}

void OPMLReader::MakeUserAttributes() {
    Hypertext* const document = target_->GetHypertext();
    Props* const props = document ? document->AttributeStorage() : nullptr;
    // Many thousand names declared at once: the tables take them without growing on the way,
    // and each run of names has the memory its look-ups start from asked for together, so that
    // their waits overlap instead of coming one after another.
    constexpr std::size_t kMany = 64;
    if (props && userNames_.size() > kMany) props->ReserveNames(userNames_.size());
    Attribute* const category = UserCategory();
    declaredKeys_.clear();
    constexpr std::size_t kRun = 16;
    std::array<std::string_view, kRun> run;
    for (std::size_t first = 0; first < inNameOrder_.size(); first += kRun) {
        std::size_t const count = std::min(kRun, inNameOrder_.size() - first);
        for (std::size_t i = 0; i < count; ++i) run[i] = userNames_[inNameOrder_[first + i]].name;
        if (props) props->PrefetchNames(std::span(run.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            UserName& user = userNames_[inNameOrder_[first + i]];
            Declare(user, category);
            // Listed while its name is at hand: read again after the notes are made, a hundred
            // thousand names would come from memory once more.
            if (user.refused) continue;
            if (!declaredKeys_.empty()) declaredKeys_ += ';';
            declaredKeys_ += user.name;
        }
    }
}

void OPMLReader::MakeUserAttribute(std::string const& name) {
    UserName user{name};
    Declare(user, UserCategory());
}

Attribute* OPMLReader::UserCategory() const {
    Hypertext* const document = target_->GetHypertext();
    return document ? document->AttributeStorage()->GetAttribute(Props::kUserCategory) : nullptr;
}

void OPMLReader::Declare(UserName& user, Attribute* category) {
    Hypertext* const document = target_->GetHypertext();
    std::string const& name = user.name;
    // A name in its stored form, as most are, is found or declared in one look-up among the
    // many thousand names an outline may bring. Declaring never makes or moves a category, so
    // the one found before the first name holds for the last.
    if (document && category && !Attribute::HoldsCode(name, nullptr)) {
        auto const [declared, made] = document->AttributeStorage()->FindOrCreateBasicAttribute(
            name, category, true, AttributeType::kString);
        if (declared && declared->IsValid()) {
            if (made) declared->SetDefault("");
            user.declaration = declared;
            user.refused = Attribute::HoldsCode(name, declared);
            return;
        }
    }
    // Otherwise the declaration the name finds before and after, looked up as few times as the
    // answers allow: a refused name, or one declared already, is left as it is.
    Attribute* found = document ? document->GetAttribute(name) : nullptr;
    user.declaration = found;
    user.refused = Attribute::HoldsCode(name, found);
    // Only the null declaration is not valid: what the look-up found answers whether the name
    // is declared, without a second look-up among many thousand names.
    if (user.refused || !document || found->IsValid()) return;
    Attribute* made = NodeMaker(document).MakeAttribute(name, "User", true, AttributeType::kString);
    if (!made) return;
    // The name reaches the declaration made unless making it changed the name.
    Attribute* declared = made->Name() == name ? made : document->GetAttribute(name);
    if (declared->IsValid()) declared->SetDefault("");
    user.declaration = declared;
    user.refused = Attribute::HoldsCode(name, declared);
}

void OPMLReader::ImportUserAttributes(Node* note, XMLItem* outline) {
    // An outline the prescan did not see (one of a later body) finds its names one by one.
    auto const run = usersAt_.find(outline);
    std::uint32_t const* users = run == usersAt_.end() ? nullptr : userOf_.data() + run->second;
    for (auto const& [name, value] : outline->Attributes()) {
        std::uint32_t at = kNoUser;
        if (users) {
            at = *users++;
        } else {
            at = userIndex_.Find(name);
        }
        if (at == kNoUser) continue;
        UserName const& user = userNames_[at];
        if (user.refused) {
            refusals_.Refuse(name);
            continue;
        }
        if (name == "Prototype") {
            if (value.empty()) continue;
            if (Node* prototype = BuiltInPrototypes(note->GetHypertext()).For(value))
                note->SetPrototype(prototype, false);
            continue;
        }
        note->Set(user.declaration, value);
    }
}

}  // namespace plx
