/*
 * Finds a document's built-in prototype notes and makes the missing ones inside one container
 * note. Methods such as ForPerson() pass a name and an ordered list of settings to Made(), which
 * ensures the container exists, returns a note already there unchanged, or else creates, marks and
 * fills a new one. For() does the same for a free name, without settings, and Create() picks a
 * method by name. The Has lookups only search. With no document, or one that cannot be edited, the
 * lookups and makers answer null. A cleanup must be installed before a prototype is made if it is
 * to run for it.
 */
#include "attributes/BuiltInPrototypes.h"

#include <utility>
#include <vector>

#include "model/HTPath.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"

namespace plx {

namespace {

enum class Steps { kFind, kMake };

// The note a built-in path names from the note, passing over adornments at every step (a bare
// name finds a note of that name anywhere, never evaluated); with Steps::kMake the missing steps
// are made, each a new child of the one before. Null when nothing is there (or nothing was made).
Node* BuiltInPath(Node const* from, std::string const& path, Steps steps) {
    if (!from) return nullptr;
    Node* start = const_cast<Node*>(from);
    HTPath const named(path);
    if (steps == Steps::kMake) return HTPath(path).Create(start);
    // A path that starts with "/" is walked from the note step by step, while a bare name is
    // searched for below. The empty test comes first because front() on an empty string is
    // undefined.
    if (!path.empty() && path.front() == '/') return named.Walk(start);
    Node* found = HTPath::GetPlain(from, path);
    // The search by bare name can hit an adornment or a hidden note; either counts as not found.
    return (found && !found->IsAdornment() && !found->IsHidden()) ? found : nullptr;
}

std::string PathOf(std::string const& name) {
    return std::string(BuiltInPrototypes::kContainerPath) + "/" + name;
}

// One cleanup for the whole process, shared by all documents. As a local static it is built on
// first use, so it is ready even for a call made during static initialisation.
BuiltInPrototypes::ContainerCleanup& InstalledCleanup() {
    static BuiltInPrototypes::ContainerCleanup cleanup;
    return cleanup;
}

// The prototype paths that HasPersonPrototype and its kind look up.
constexpr char const* kPerson = "Person";
constexpr char const* kEvent = "Event";
constexpr char const* kReference = "Reference";

}  // namespace

// One value a prototype is given.
struct BuiltInPrototypes::Setting {
    // The kind tells which field holds the value: text for kText and kNoteText, real for kNumber,
    // number for kInteger and for kFlag (1 or 0). kRemoved uses none of them.
    enum class Kind { kText, kNumber, kFlag, kInteger, kRemoved, kNoteText };
    // The functions below fill these fields by position, so a change of their order must be
    // carried through to each braced list.
    Kind kind;
    // Only the pointer is kept, so the name must outlive the setting, as the string literals used
    // below do.
    char const* attribute;
    std::string text;
    long number = 0;
    double real = 0;

    static Setting Text(char const* attribute, std::string text) {
        return {Kind::kText, attribute, std::move(text)};
    }
    static Setting Number(char const* attribute, double real) {
        return {Kind::kNumber, attribute, {}, 0, real};
    }
    static Setting Flag(char const* attribute, bool flag) {
        return {Kind::kFlag, attribute, {}, flag ? 1 : 0};
    }
    static Setting Integer(char const* attribute, long number) {
        return {Kind::kInteger, attribute, {}, number};
    }
    // Takes the attribute off the note, whereas Text() with an empty text stores an empty value,
    // as ForPerson() does for "Pattern".
    static Setting Removed(char const* attribute) { return {Kind::kRemoved, attribute, {}}; }
    static Setting NoteText(std::string text) { return {Kind::kNoteText, "", std::move(text)}; }

    // Keeps the order of the three groups, which is the order Made() applies them in. ForTask()
    // joins 2, 5 and 2 settings into 9. Any removal must therefore stand at the front of the first
    // group.
    static std::vector<Setting> Join(std::vector<Setting> first, std::vector<Setting> const& second,
                                     std::vector<Setting> const& third) {
        first.insert(first.end(), second.begin(), second.end());
        first.insert(first.end(), third.begin(), third.end());
        return first;
    }
    // The look that the task prototypes share.
    static std::vector<Setting> TaskLook() {
        return {Text("Color", "cool gray"), Text("Color2", "dark cool gray"),
                Text("BorderStyle", "plain"), Text("BorderColor", "dark cool gray"),
                Text("Shape", "tag")};
    }
    // What the HTML Template and Code prototypes share: no paragraph marks and a code text.
    static std::vector<Setting> CodeLook() {
        return {Text("HTMLParagraphStart", ""),
                Text("HTMLParagraphEnd", ""),
                Text("HTMLFirstParagraphStart", ""),
                Text("HTMLFirstParagraphEnd", ""),
                Text("HTMLIndentedParagraphStart", ""),
                Text("HTMLIndentedParagraphEnd", ""),
                Flag("NoSpelling", true),
                Flag("SmartQuotes", false),
                Integer("ParagraphSpacing", 0),
                Integer("LineSpacing", 100),
                Text("TextFont", "Andale Mono"),
                Flag("AutomaticIndent", false),
                Flag("HTMLDontExport", true),
                Flag("TextSidebar", false)};
    }

    void GiveTo(Node* note) const {
        NodeFacade facade(note);
        // There is no default case, so a new Kind without a case here would be skipped silently.
        switch (kind) {
            case Kind::kText:
                facade.Set(attribute, text);
                break;
            case Kind::kNumber:
                facade.SetDouble(attribute, real);
                break;
            case Kind::kFlag:
                facade.SetBoolean(attribute, number != 0);
                break;
            case Kind::kInteger:
                facade.SetLong(attribute, number);
                break;
            case Kind::kRemoved:
                facade.Remove(attribute);
                break;
            case Kind::kNoteText:
                // Goes to the note's text and not to an attribute, which is why NoteText() leaves
                // the attribute name empty.
                NodeText(note).SetText(text);
                break;
        }
    }
};

bool BuiltInPrototypes::CanEdit() const {
    return document_ && HypertextFacade(document_).CanEdit();
}

// The methods here call this only after CanEdit() has held, directly or through HasContainer(), so
// a document is present.
Node* BuiltInPrototypes::Root() const { return HypertextFacade(document_).Root(); }

void BuiltInPrototypes::BePrototype(Node* note) const {
    NodeFacade(note).SetBoolean("IsPrototype", true);
}

// Replaces the cleanup installed before; an empty one turns the step off, since Cleanup() tests it
// before calling.
void BuiltInPrototypes::InstallCleanup(ContainerCleanup cleanup) {
    InstalledCleanup() = std::move(cleanup);
}

void BuiltInPrototypes::Cleanup(Node* container) const {
    if (container && InstalledCleanup()) InstalledCleanup()(container);
}

// A document that cannot be edited answers null even when the container exists, so null does not
// prove that it is missing.
Node* BuiltInPrototypes::HasContainer() const {
    return CanEdit() ? BuiltInPath(Root(), kContainerPath, Steps::kFind) : nullptr;
}

// The container serves only as a test here; the full path is then followed again from the root.
Node* BuiltInPrototypes::HasPersonPrototype() const {
    return HasContainer() ? BuiltInPath(Root(), PathOf(kPerson), Steps::kFind) : nullptr;
}

Node* BuiltInPrototypes::HasReferencePrototype() const {
    return HasContainer() ? BuiltInPath(Root(), PathOf(kReference), Steps::kFind) : nullptr;
}

Node* BuiltInPrototypes::HasEventPrototype() const {
    return HasContainer() ? BuiltInPath(Root(), PathOf(kEvent), Steps::kFind) : nullptr;
}

Node* BuiltInPrototypes::Container() {
    if (!CanEdit()) return nullptr;
    // A container already present is returned as it is, so the values below are set only at
    // creation and later changes by the user stay.
    if (Node* found = BuiltInPath(Root(), kContainerPath, Steps::kFind)) return found;
    Node* container = BuiltInPath(Root(), kContainerPath, Steps::kMake);
    if (!container) return nullptr;
    NodeFacade facade(container);
    // Every note added to the container becomes a prototype.
    facade.Set("OnAdd", "$IsPrototype=true");
    facade.SetLong("Width", 10);
    facade.SetLong("Height", 4);
    // Comes after the width and height, so the note already has its size of 10 by 4 when a place
    // is chosen.
    NodePosition(container).ChoosePosition();
    facade.SetLong("MapScrollX", 6);
    facade.SetBoolean("HTMLDontExport", true);
    facade.SetBoolean("HTMLExportChildren", false);
    return container;
}

// Found or made like the container, but an ordinary note: it lies at the top level, gets no
// prototype mark and triggers no cleanup.
Node* BuiltInPrototypes::Inbox() {
    if (!CanEdit()) return nullptr;
    if (Node* found = BuiltInPath(Root(), "/Inbox", Steps::kFind)) return found;
    Node* inbox = BuiltInPath(Root(), "/Inbox", Steps::kMake);
    if (!inbox) return nullptr;
    NodeFacade(inbox).SetLong("Width", 6);
    NodeFacade(inbox).SetLong("Height", 4);
    return inbox;
}

Node* BuiltInPrototypes::Made(std::string const& name, std::vector<Setting> const& settings) {
    if (!CanEdit()) return nullptr;
    Node* container = Container();
    if (!container) return nullptr;
    std::string const path = PathOf(name);
    // Settings are applied only to a new note. A second call finds the note the first one made and
    // returns it without resetting what the user has edited.
    if (Node* found = BuiltInPath(container, path, Steps::kFind)) return found;
    Node* prototype = BuiltInPath(container, path, Steps::kMake);
    if (!prototype) return nullptr;
    // A removal comes before the mark, every other value after it.
    auto setting = settings.begin();
    // Only removals at the head of the list are taken here; the loop stops at the first other
    // kind. For ForReference(), "Badge" is removed, then the note is marked, then the remaining
    // values follow.
    for (; setting != settings.end() && setting->kind == Setting::Kind::kRemoved; ++setting)
        setting->GiveTo(prototype);
    BePrototype(prototype);
    for (; setting != settings.end(); ++setting) setting->GiveTo(prototype);
    // Runs last, when the prototype is complete, and only when one was made.
    Cleanup(container);
    return prototype;
}

// Gives a new note only the prototype mark. For("Person") in a document without such a note makes
// a plain one, and ForPerson() would later find that note and return it without adding its badge
// and colours.
Node* BuiltInPrototypes::For(std::string const& name) {
    if (!CanEdit()) return nullptr;
    Node* container = Container();
    if (!container) return nullptr;
    std::string const path = PathOf(name);
    if (Node* found = BuiltInPath(container, path, Steps::kFind)) return found;
    // The container is searched first, so a prototype there wins over a note of the same name
    // elsewhere in the document.
    if (Node* elsewhere = BuiltInPath(container, name, Steps::kFind)) return elsewhere;
    Node* prototype = BuiltInPath(container, path, Steps::kMake);
    if (!prototype) return nullptr;
    BePrototype(prototype);
    Cleanup(container);
    return prototype;
}

Node* BuiltInPrototypes::ForPerson() {
    using T = Setting;
    // The hover expression is a raw string, so its \r reaches the note as a backslash and an r,
    // not as a carriage return.
    return Made(
        kPerson,
        {T::Text("Badge", "person"),
         T::Text("KeyAttributes", "FullName;Organization;Address;Email;Telephone;AIM;Twitter;URL"),
         T::Text("Color", "green"), T::Text("Pattern", ""), T::Text("Shape", "lozenge"),
         T::Number("Width", 4.0),
         T::Text("HoverExpression", R"($Organization+"\r"+$Email+" "+$Telephone)")});
}

Node* BuiltInPrototypes::ForEvent() {
    using T = Setting;
    // The adjacent literals form one expression. It shows the start date, adds " - " and the end
    // date when there is one, and shows nothing without a start date.
    return Made(kEvent,
                {T::Text("Badge", "clock"),
                 T::Text("KeyAttributes", "StartDate;EndDate;DueDate;TimelineBand"),
                 T::Text("Color", "muted red"), T::Text("Color2", "dark red"),
                 T::Text("HoverExpression",
                         "if($StartDate){$StartDate.format('l')+if($EndDate){' - '+$EndDate."
                         "format('l')}}")});
}

Node* BuiltInPrototypes::ForTask() {
    using T = Setting;
    // The raw strings need the text delimiter because the expression itself contains a parenthesis
    // followed by a quote, which would end a plain raw string. A note "Plan" with 3 children is
    // displayed as "Plan (3)", and one without children as "Plan".
    return Made("Task",
                T::Join({T::Text("Badge", "calendar"), T::Text("KeyAttributes", "DueDate;Checked")},
                        T::TaskLook(),
                        {T::Text("DisplayExpression", R"text(if($ChildCount){$Name+" ("+)text"
                                                      R"text($ChildCount+")"}else{$Name})text"),
                         T::Text("OnAdd", R"text(Prototype|="Task")text")}));
}

Node* BuiltInPrototypes::ForTemplate() {
    using T = Setting;
    // Unlike the raw strings, the note text is an ordinary literal, so it ends in two real
    // carriage returns.
    return Made(
        "HTML Template",
        T::Join({T::Integer("Height", 3), T::Integer("Width", 5), T::Flag("IsTemplate", true),
                 T::Text("Badge", "tools"), T::Text("Color", "lighter black")},
                T::CodeLook(),
                {T::Text("OnAdd", R"($Prototype="HTML Template";$IsTemplate=true;)"),
                 T::NoteText("<!--  Plenthorn: ^title -->\r\r")}));
}

Node* BuiltInPrototypes::ForCode() {
    using T = Setting;
    return Made("Code", T::Join({T::Flag("IsTemplate", false), T::Text("Badge", "design"),
                                 T::Text("Color", "lightest black")},
                                T::CodeLook(), {}));
}

Node* BuiltInPrototypes::ForDashboard() {
    using T = Setting;
    // Numbers such as the height are given as text here, so they go through the facade's Set() and
    // not SetLong().
    return Made("Dashboard",
                {T::Text("Height", "3"), T::Text("NameAlignment", "center"),
                 T::Text("SubtitleSize", "250"), T::Text("SubtitleColor", "light green"),
                 T::Text("TitleOpacity", "50"), T::Text("SubtitleOpacity", "100"),
                 T::Text("KeyAttributes", "SubtitleColor;Subtitle"), T::Text("Subtitle", "42")});
}

Node* BuiltInPrototypes::ForReference() {
    using T = Setting;
    // The removal must stay first in the list, since Made() handles only leading removals before
    // it marks the note.
    return Made(kReference,
                {T::Removed("Badge"),
                 T::Text("KeyAttributes",
                         "Authors;ArticleTitle;BookTitle;Journal;Publisher;PublicationCity;"
                         "PublicationYear;RefKeywords;"),
                 T::Text("Color", "muted green"), T::Text("Color2", "dark green"),
                 T::Text("Pattern", "gradient")});
}

Node* BuiltInPrototypes::ForExplodedNotes() {
    return Made("Exploded Notes", {Setting::Text("KeyAttributes", "ChildCount;")});
}

Node* BuiltInPrototypes::ForTaskpaperProject() {
    using T = Setting;
    return Made("Taskpaper Project", T::Join({T::Text("Badge", "calendar"),
                                              T::Text("KeyAttributes", "DueDate;Checked;Tags")},
                                             T::TaskLook(), {T::Flag("NameBold", true)}));
}

Node* BuiltInPrototypes::ForTaskpaperTask() {
    using T = Setting;
    // Shares the key attributes and look of the project prototype, but sets neither a badge nor a
    // bold name.
    return Made("Taskpaper Task",
                T::Join({T::Text("KeyAttributes", "DueDate;Checked;Tags")}, T::TaskLook(), {}));
}

// Names must match exactly, so "task" gives null. So do "Exploded Notes" and the two Taskpaper
// names, which are made only by calling their own methods. Null can also mean that the document
// cannot be edited.
Node* BuiltInPrototypes::Create(Hypertext* document, std::string const& name) {
    BuiltInPrototypes prototypes(document);
    if (name == kPerson) return prototypes.ForPerson();
    if (name == kEvent) return prototypes.ForEvent();
    if (name == "Task") return prototypes.ForTask();
    if (name == "HTML Template") return prototypes.ForTemplate();
    if (name == "Code") return prototypes.ForCode();
    if (name == "Dashboard") return prototypes.ForDashboard();
    if (name == kReference) return prototypes.ForReference();
    return nullptr;
}

}  // namespace plx
