#include "windows/SampleHypertext.h"

#include "action/Stamp.h"
#include "attributes/AttributeType.h"
#include "document/Prefs.h"
#include "document/Qelvo.h"
#include "graphics/PColor.h"
#include "model/Hypertext.h"
#include "model/LinkRecord.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "model/StChanges.h"

namespace plx {

namespace {

constexpr char kSampleUserCategory[] = "User";
constexpr char kSampleUntitledLink[] = "*untitled";

// A text link from an anchor in the source's text.
void SampleTextLink(Hypertext& document, Node* source, Node* destination, int start, int length,
                    std::string const& url) {
    LinkRecord record;
    record.source = source;
    record.destination = destination;
    record.sourceStart = start;
    record.sourceLength = length;
    record.name = kSampleUntitledLink;
    record.url = url;
    NodeLinks(&document).CreateLink(record);
}

}  // namespace

std::unique_ptr<Hypertext> SampleHypertext::Make(bool flag, std::string const& message) {
    auto document = std::make_unique<Qelvo>();
    ModelHold hold(document->Lock());
    StChanges batch(document.get());
    NodeMaker maker(document.get());

    maker.MakeAttribute("MyString", kSampleUserCategory, true, AttributeType::kString);
    maker.MakeAttribute("MyColor", kSampleUserCategory, true, AttributeType::kColor);
    maker.MakeAttribute("MyNumber", kSampleUserCategory, true, AttributeType::kNumber);

    Node* root = document->Root();
    Node* adornment = maker.MakeAdornment("", root, nullptr, 0, 0, true);
    adornment->SetName(message);
    adornment->SetDouble("Width", 12);
    adornment->SetDouble("Height", 3);
    adornment->Set("Color", flag ? "green" : "red");

    Node* able = maker.Make("able", root, nullptr, 0, 3);
    Node* b = maker.Make("b is a note with a name of moderate length", root, able, 3, 5);
    Node* leaf = maker.Make("leaf", root, b, 3, 9);
    Node* separator = maker.Make("separator", root, leaf, 0, 3);
    separator->SetBoolean("Separator", true);
    Node* first = maker.Make("I. Container", root, separator, 6, 8);
    Node* one = maker.Make("1", first, nullptr, -2, 0);
    maker.Make("2", first, one, 2, 0);

    Node* second = maker.Make("II. Container", root, first, 14, 8);
    Node* inner = maker.Make("1", second, nullptr, -2, 0);
    for (char const* name : {"c", "b", "a"}) maker.Make(name, inner, nullptr, 0, 0);

    Node* agent = maker.MakeAgent("agent", root, second, 20, 8, true);
    agent->Set("Height", "6");
    agent->Set("AgentQuery", "$Name.contains(\"container\")");
    maker.Make("2", second, nullptr, 2, 0);
    Node* proto = maker.Make("proto", root, separator, 6, 3);

    if (Prefs* prefs = document->GetPreferences()) {
        prefs->fMapBackgroundPattern = "gradient";
        prefs->SetMapBackgroundColor(PColor::Gray(1).AsString());
        prefs->SetMapBackgroundColor2(PColor::Gray(3).AsString());
    }

    proto->SetBoolean("IsPrototype", true);
    struct Setting {
        char const* name;
        char const* value;
    };
    for (Setting const& s : std::initializer_list<Setting>{
             {"Pattern", "diagonal"},
             {"Fill", "wood"},
             {"BorderColor", "dark red"},
             {"BorderBevel", "plain"},
             {"BorderDash", "5"},
             {"ShadowColor", "light red"},
             {"Subtitle",
              "Non curamus quid sit humus sed ad ludum properamus cui semper insudamus"},
             {"Shape", "tag"},
             {"Height", "2"},
             {"Text",
              "Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean ligula justo, "
              "aliquet eu, mollis in, mollis sit"},
             {"KeyAttributes", "Name;Xpos;Ypos"},
             {"NameColor", "lightest cyan"},
             {"NameAlignment", "right"},
             {"MapTextSize", "150"},
             {"HoverExpression", "\"hovering over \"+$Name"},
             {"TextColor", "light black"},
             {"ParagraphSpacing", "2"},
             {"SortAlso", "Name"},
             {"SortAlsoTransform", "last word"},
         })
        able->Set(s.name, s.value);
    able->SetBoolean("SortBackwardAlso", true);

    b->Set("Badge", "ok");
    b->SetBoolean("Checked", true);
    leaf->Set("Shape", "leaf");
    for (Setting const& s : std::initializer_list<Setting>{{"Shape", "oval"},
                                                           {"NameAlignment", "center"},
                                                           {"Subtitle", "an oval"},
                                                           {"Height", "2"},
                                                           {"Pattern", "radial"},
                                                           {"Color", "light red"},
                                                           {"Color2", "dark red"}})
        proto->Set(s.name, s.value);

    Node* instance = Node::Create("instance", root, b, 0, 9, true);
    instance->SetPrototype(proto, true);

    first->Set("Width", "6");
    first->Set("Height", "6");
    second->Set("Width", "3");
    second->Set("Height", "6");

    NodeLinks(document.get()).CreateLink(proto, able, "test");
    SampleTextLink(*document, able, root, 1, 4, kWebAddress);
    SampleTextLink(*document, able, b, 12, 4, {});
    NodeText(b).SetText("this is node b");
    SampleTextLink(*document, b, able, 5, 2, {});

    NodeDefaults(root).SetDefaultValue("MapBackgroundFill", "steel");

    // The sample carries no account of any note service: nothing of the kind is stored.
    if (StampList* stamps = document->GetStamps()) {
        stamps->Add(Stamp("red", "$Color=red"));
        stamps->Add(Stamp("blue", "$Color=blue"));
    }
    return document;
}

}  // namespace plx
