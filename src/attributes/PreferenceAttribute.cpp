#include "attributes/PreferenceAttribute.h"

#include "attributes/StringValue.h"
#include "attributes/Value.h"
#include "document/Prefs.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

// Kinds whose value is made anew at every read and never cached.
bool IsFresh(int kind, Prefs const* preferences) {
    return kind == 22 || (!preferences && (kind == 6 || kind == 9 || kind == 19));
}

}  // namespace

PreferenceAttribute::PreferenceAttribute(std::string const& name, Attribute* parent, int kind,
                                         bool editable, AttributeType::Type type)
    : BasicAttribute(name, parent, editable, type),
      kind_(kind),
      empty_(Value::Create(std::string())),
      cache_(BasicAttribute::GetTheDefaultValue()->Clone()) {}

// Preferences answer the default: a value handed here is given up with its handle.
void PreferenceAttribute::SetDefault(ValueRef) { platform::AssertMainThread(); }

Value const* PreferenceAttribute::GetDefaultValue(Node const* note) const {
    if (!note) return empty_.Get();
    Prefs const* preferences = note->GetPreferences();
    // A note without a document has no preferences to read: the cache answers.
    if (!preferences) {
        std::lock_guard<std::mutex> hold(mutex_);
        return cache_.Get();
    }
    return ValueIn(preferences, note->GetHypertext());
}

Value const* PreferenceAttribute::GetTheDefaultValue() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return cache_.Get();
}

std::string PreferenceAttribute::GetDefaultValueAsXML(Hypertext* document) const {
    Prefs const* preferences = document ? document->GetPreferences() : nullptr;
    if (!preferences) return std::string();
    Value const* value = ValueIn(preferences, document);
    return value ? value->AsXML() : std::string();
}

Value const* PreferenceAttribute::GetDefaultValue(Prefs const* preferences) const {
    return ValueIn(preferences, preferences ? preferences->GetHypertext() : nullptr);
}

Value const* PreferenceAttribute::ValueIn(Prefs const* preferences, Hypertext* document) const {
    if (kind_ == 0) return GetTheDefaultValue();
    ValueRef made = Make(preferences);
    if (IsFresh(kind_, preferences))
        return fresh_.Keep(document ? document->GetRoot() : nullptr, std::move(made));
    return Reconcile(std::move(made), document);
}

ValueRef PreferenceAttribute::Make(Prefs const* p) const {
    if (!p) {
        switch (kind_) {
            case 6:
                return Value::ForString(std::string());
            case 9:
                return StringValue::CreateFor(".html");
            case 19:
                return Value::ForInt(16);
            default:
                return nullptr;
        }
    }
    switch (kind_) {
        case 1:
            return StringValue::CreateFor(p->fCreator);
        case 2:
            return StringValue::CreateFor(p->fMapFont);
        case 3:
        case 23:
            return Value::ForColor(p->MapBackgroundColor());
        case 4:
            return StringValue::CreateFor(p->fTitleFont);
        case 5:
            return Value::ForBoolean(p->fShowTitle != 0);
        case 6:
            return Value::ForString(p->fExportTemplatePath);
        case 7:
            return Value::ForColor(p->TextColor());
        case 8:
            return Value::ForColor(p->TextBackgroundColor());
        case 9:
            return StringValue::CreateFor(p->GetHTMLExtension());
        case 10:
            return StringValue::CreateFor(p->fExportTextTemplatePath);
        case 11:
            return Value::ForColor(p->TitleForegroundColor());
        case 12:
            return Value::ForColor(p->TitleBackgroundColor());
        case 13:
            return Value::ForColor(p->PrototypeHighlightColor());
        case 14:
            return Value::ForInt(p->GetParagraphSpacing());
        case 17:
            return Value::ForBoolean(false);
        case 18:
            return Value::ForString(p->fTextFont);
        case 19:
            return Value::ForInt(p->GetTextSize());
        case 20:
            return Value::ForDouble(static_cast<double>(p->GetInteriorScale()));
        case 21:
            return Value::ForRectangle(p->GetWindowRect());
        case 22: {
            int const justification = p->GetTextJustification();
            return Value::ForString(justification == -1  ? "right"
                                    : justification == 1 ? "center"
                                                         : "");
        }
        case 24:
            return Value::ForColor(p->MapBackgroundColor2());
        case 25:
            return StringValue::CreateFor(p->fMapBackgroundPattern);
        case 26:
            return Value::ForBoolean(p->fSmartQuotes != 0);
        case 27:
            return Value::ForBoolean(p->fDynamicSpelling == 0);
        default:
            return nullptr;  // 15, 16 and unknown kinds: nothing is read
    }
}

Value const* PreferenceAttribute::Reconcile(ValueRef made, Hypertext* document) const {
    std::lock_guard<std::mutex> hold(mutex_);
    // The same text made again: the new value goes, the cache stays.
    if (!made || made == cache_ || made->AsString() == cache_->AsString()) return cache_.Get();
    // Another reader may still hold the old cache: it goes to the pool, not straight away.
    cache_.Swap(made);
    if (document)
        document->DeleteValue(std::move(made));
    else
        retired_.push_back(std::move(made));
    return cache_.Get();
}

}  // namespace plx
