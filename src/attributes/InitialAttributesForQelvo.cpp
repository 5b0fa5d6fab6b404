/*
 * Fills a document's attribute registry from a compiled table. Build empties the registry, opens
 * the system category, calls one method for each category, then adds the user category, sorts the
 * registry and reads the default colours and link types. Each category method hands its own name
 * to MakeRows, which picks the matching rows and gives them to MakeRow. MakeRow creates the
 * declaration that the row's class asks for, makes it the current attribute, and applies the row's
 * flags, default and facets to it. The current attribute is state shared by these steps, so a row
 * must be finished before the next one begins.
 */
#include "attributes/InitialAttributesForQelvo.h"

#include "attributes/AdornmentAttribute.h"
#include "attributes/AliasAttribute.h"
#include "attributes/BuiltinAttributeTable.h"
#include "attributes/CachedAttribute.h"
#include "attributes/DisplayNameAttribute.h"
#include "attributes/HTMLExportPathAttribute.h"
#include "attributes/NoteURLAttribute.h"
#include "attributes/PathAttribute.h"
#include "attributes/Props.h"
#include "attributes/TimelineScaleColor2Attribute.h"
#include "attributes/Value.h"
#include "graphics/PColor.h"
#include "foundation/STime.h"

namespace plx {
namespace {

// Every declaration made here belongs to its father (Tree.h).
template <class Counting>
Attribute* MakeCounting(std::string const& name, Attribute* parent, bool editable,
                        AttributeType::Type type) {
    return new Counting(name, parent, editable, type);
}

}  // namespace

// Without a registry nothing happens. Otherwise the calls run in a fixed order, and that order,
// not the table's, decides which category is declared first. It matters for rows that look up
// other declarations: a computed row needs its parent, and a renamed row its replacement, to be
// declared already.
void InitialAttributesForQelvo::Build(Props* props) {
    if (!props) return;
    SetProps(props);
    // Reset before the registry is emptied, so that no declaration from an earlier run stays
    // current.
    SetCurrent(nullptr);
    props->Clear();
    BasicAttribute(Props::kSystemCategory);
    Internal();
    Agent();
    General();
    Textual();
    Appearance();
    Iris();
    Map();
    Outline();
    Net();
    TextFormat();
    Sorting();
    HTML();
    Events();
    People();
    References();
    Sandbox();
    Scrivener();
    Simplenote();
    Quarnewell();
    Weblog();
    Grid();
    BasicAttribute(Props::kUserCategory);
    // The declarations end here; with no current attribute, the steps below cannot be taken for
    // settings of the last one.
    SetCurrent(nullptr);
    // Sorted once, after the last declaration has been entered, rather than after each category.
    props->Sort();
    ReadColors();
    ReadLinkTypes();
}

// The text passed here must equal the operation text of the table rows exactly, case included. A
// row whose text none of these methods passes is not made, and nothing reports it.
void InitialAttributesForQelvo::Internal() { MakeRows("Internal"); }
void InitialAttributesForQelvo::Agent() { MakeRows("Agent"); }
void InitialAttributesForQelvo::General() { MakeRows("General"); }
void InitialAttributesForQelvo::Textual() { MakeRows("Textual"); }
void InitialAttributesForQelvo::Appearance() { MakeRows("Appearance"); }
void InitialAttributesForQelvo::Iris() { MakeRows("Iris"); }
void InitialAttributesForQelvo::Map() { MakeRows("Map"); }
void InitialAttributesForQelvo::Outline() { MakeRows("Outline"); }
void InitialAttributesForQelvo::Net() { MakeRows("Net"); }
void InitialAttributesForQelvo::TextFormat() { MakeRows("TextFormat"); }
void InitialAttributesForQelvo::Sandbox() { MakeRows("Sandbox"); }
void InitialAttributesForQelvo::Quarnewell() { MakeRows("Quarnewell"); }
void InitialAttributesForQelvo::Sorting() { MakeRows("Sorting"); }
void InitialAttributesForQelvo::HTML() { MakeRows("HTML"); }
void InitialAttributesForQelvo::Events() { MakeRows("Events"); }
void InitialAttributesForQelvo::People() { MakeRows("People"); }
void InitialAttributesForQelvo::References() { MakeRows("References"); }
void InitialAttributesForQelvo::Scrivener() { MakeRows("Scrivener"); }
void InitialAttributesForQelvo::Simplenote() { MakeRows("Simplenote"); }
void InitialAttributesForQelvo::Weblog() { MakeRows("Weblog"); }
void InitialAttributesForQelvo::Grid() { MakeRows("Grid"); }

// Goes through the whole table on each call, so the rows of one operation need not stand together.
// Their order relative to one another still counts, since a later row may look up an earlier one.
void InitialAttributesForQelvo::MakeRows(std::string const& operation) {
    for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows())
        if (row.operation == operation) MakeRow(row);
}

// Finds the class by its text, first among those with the four-argument constructor, then among
// those that take only a name and a parent. For the second group the editable flag and the type
// given here have no effect.
Attribute* InitialAttributesForQelvo::MakeComputed(std::string const& className,
                                                   std::string const& name, Attribute* parent,
                                                   bool editable, AttributeType::Type type) {
    using Maker = Attribute* (*)(std::string const&, Attribute*, bool, AttributeType::Type);
    // Pairs a class name with the MakeCounting instance that constructs it. The array is built
    // once, on the first call. A new class with the same four constructor arguments needs only a
    // line here.
    static const std::pair<char const*, Maker> kCounting[] = {
        {"ChildCountAttribute", MakeCounting<ChildCountAttribute>},
        {"AdornmentCountAttribute", MakeCounting<AdornmentCountAttribute>},
        {"DescendantCountAttribute", MakeCounting<DescendantCountAttribute>},
        {"OutlineOrderAttribute", MakeCounting<OutlineOrderAttribute>},
        {"OutlineDepthAttribute", MakeCounting<OutlineDepthAttribute>},
        {"SiblingOrderAttribute", MakeCounting<SiblingOrderAttribute>},
        {"InboundLinksAttribute", MakeCounting<InboundLinksAttribute>},
        {"OutboundLinksAttribute", MakeCounting<OutboundLinksAttribute>},
        {"WebLinksAttribute", MakeCounting<WebLinksAttribute>},
        {"TextLinksAttribute", MakeCounting<TextLinksAttribute>},
        {"PlainLinksAttribute", MakeCounting<PlainLinksAttribute>},
        {"TextLengthAttribute", MakeCounting<TextLengthAttribute>},
        {"WordCountAttribute", MakeCounting<WordCountAttribute>},
        {"ImageCountAttribute", MakeCounting<ImageCountAttribute>},
        {"DisplayNameAttribute", MakeCounting<DisplayNameAttribute>},
        {"NoteURLAttribute", MakeCounting<NoteURLAttribute>},
        {"HTMLExportPathAttribute", MakeCounting<HTMLExportPathAttribute>},
    };
    // The comparison is by text, not by pointer, because className is a std::string.
    for (auto const& [known, make] : kCounting)
        if (className == known) return make(name, parent, editable, type);
    if (className == "PathAttribute") return new PathAttribute(name, parent);
    if (className == "AliasAttribute") return new AliasAttribute(name, parent);
    if (className == "AdornmentAttribute") return new AdornmentAttribute(name, parent);
    if (className == "TimelineScaleColor2Attribute")
        return new TimelineScaleColor2Attribute(name, parent);
    // MakeRow accepts null here and passes it on, so an unknown class name does not stop the build
    // by itself.
    return nullptr;
}

// The row class chooses the factory call, and each call uses only some of the row's fields. Name,
// Text, Prototype and Parent rows, for example, pass neither the editable flag nor the type, so
// changing those two fields in such a row has no effect here.
void InitialAttributesForQelvo::MakeRow(BuiltinAttributeRow const& row) {
    Props* props = GetProps();
    // The table holds the type as a plain value and the cast does not check it, so a row must
    // carry a valid AttributeType::Type.
    auto const type = static_cast<AttributeType::Type>(row.type);
    switch (row.rowClass) {
        case BuiltinRowClass::Category:
            // A category row without a category of its own takes the one-argument form. One that
            // names a category is declared under it and is not editable, whatever the row's
            // editable field says.
            if (row.category.empty())
                BasicAttribute(row.name);
            else
                BasicAttribute(row.name, row.category, false, type);
            break;
        case BuiltinRowClass::Basic:
            BasicAttribute(row.name, row.category, row.editable, type);
            break;
        case BuiltinRowClass::Preference:
            SetCurrent(props->CreatePreferenceAttribute(row.name, row.category, row.preferenceKind,
                                                        row.editable, type));
            break;
        case BuiltinRowClass::Name:
            SetCurrent(props->CreateNameAttribute(row.name, row.category));
            break;
        case BuiltinRowClass::Text:
            SetCurrent(props->CreateTextAttribute(row.name, row.category));
            break;
        case BuiltinRowClass::Prototype:
            SetCurrent(props->CreatePrototypeAttribute(row.name, row.category));
            break;
        case BuiltinRowClass::Parent:
            SetCurrent(props->CreateParentAttribute(row.name, row.category));
            break;
        case BuiltinRowClass::Shadow:
            SetCurrent(props->CreateShadowAttribute(row.name, row.category, row.editable, type));
            break;
        case BuiltinRowClass::RenamedAndDeprecated: {
            // The lookup result is asked whether it is valid rather than compared with null. A
            // replacement that is not declared yet counts as none, so its row has to come earlier.
            Attribute* replacement = props->GetAttribute(row.replacement);
            SetCurrent(props->CreateRenamedAndDeprecatedAttribute(
                row.name, row.category, row.editable, type,
                replacement->IsValid() ? replacement : nullptr));
            break;
        }
        case BuiltinRowClass::Computed: {
            Attribute* parent = props->GetAttribute(row.category);
            Attribute* made = nullptr;
            // Both checks come before the construction, because a declaration belongs to its
            // parent once it is made. A row with a missing parent or a name already in the
            // registry therefore constructs nothing.
            if (parent->IsValid() && !props->Has(row.name))
                made = MakeComputed(row.computedClass, row.name, parent, row.editable, type);
            SetCurrent(props->AddAttribute(made));
            break;
        }
    }
    // The settings below act on the current attribute, so a row that left none ends here.
    if (!Current()) return;
    if (row.invisible) Invisible();
    if (row.cannotInherit) CannotInherit();
    // The default is set on the finished declaration; for a preference row this step leaves alone
    // what the factory set up from preferenceKind.
    SetRowDefault(row);
    Changes(row.facets);
}

// Reads only the default field that defaultKind names; the row's other default fields are ignored.
// The caller must have made sure that there is a current attribute, since it is used here without
// a check.
void InitialAttributesForQelvo::SetRowDefault(BuiltinAttributeRow const& row) {
    Attribute* current = Current();
    switch (row.defaultKind) {
        case BuiltinDefaultKind::None:
        // Neither kind sets a value here, so the declaration keeps what its creation gave it.
        case BuiltinDefaultKind::Preference:
            break;
        case BuiltinDefaultKind::Text:
            current->SetDefault(row.defaultText);
            break;
        case BuiltinDefaultKind::Integer:
            DefaultToInt(row.defaultInteger);
            break;
        case BuiltinDefaultKind::Unsigned:
            current->SetDefault(Value::ForUnsigned(row.defaultUnsigned));
            break;
        case BuiltinDefaultKind::Double:
            current->SetDefault(Value::ForDouble(row.defaultDouble));
            break;
        case BuiltinDefaultKind::Boolean:
            if (row.defaultBoolean)
                DefaultToTrue();
            else
                DefaultToFalse();
            break;
        case BuiltinDefaultKind::Never:
            // The default is a date value holding the special time Never, which is not the same as
            // having no default.
            current->SetDefault(Value::ForDate(STime::Never()));
            break;
        case BuiltinDefaultKind::Color:
            // The three numbers go to PColor in table order.
            current->SetDefault(Value::ForColor(
                PColor(row.defaultColor[0], row.defaultColor[1], row.defaultColor[2])));
            break;
    }
}

}  // namespace plx
