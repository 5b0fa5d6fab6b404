/*
 * Answers a declaration's default from the document's preferences as they stand at the moment of
 * the read. Reads that find preferences go through ValueIn, which picks the setting by kind and
 * passes it to Answer; Answer returns the cached value while the setting is unchanged and
 * otherwise has a new one made, which Reconcile takes in or drops. The cache and the setting it
 * came from are shared by all notes and guarded by mutex_. Kinds that IsFresh picks bypass that
 * cache and are kept in fresh_.
 */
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

// The cache starts as a copy of the base class's default, so a read before any preference has been
// seen has something to answer. The qualified call is needed: a plain one would run this class's
// override, which reads cache_ while it is still being built.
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

// Takes mutex_, a lock that one thread may not take twice, so it must not be called where mutex_
// is held; Answer and Reconcile read cache_ directly for that reason.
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

// The order of the tests matters. Kind 0 needs no preferences; the fresh kinds come before the
// null test because 6, 9 and 19 have fixed values without preferences; past that test the switch
// may use p freely.
Value const* PreferenceAttribute::ValueIn(Prefs const* p, Hypertext* document) const {
    if (kind_ == 0) return GetTheDefaultValue();
    if (IsFresh(kind_, p))
        return fresh_.Keep(document ? document->GetRoot() : nullptr, MakeFresh(p));
    if (!p) return GetTheDefaultValue();
    auto const string = [](std::string const& text) { return StringValue::CreateFor(text); };
    auto const plain = [](std::string const& text) { return Value::ForString(text); };
    auto const color = [](PColor const& c) { return Value::ForColor(c); };
    auto const flag = [](bool b) { return Value::ForBoolean(b); };
    auto const number = [](int n) { return Value::ForInt(n); };
    auto const fraction = [](double d) { return Value::ForDouble(d); };
    auto const rectangle = [](SRect const& r) { return Value::ForRectangle(r); };
    switch (kind_) {
        case 1:
            return Answer(p->fCreator, string, document);
        case 2:
            return Answer(p->fMapFont, string, document);
        case 3:
        case 23:
            return Answer(p->MapBackgroundColor(), color, document);
        case 4:
            return Answer(p->fTitleFont, string, document);
        case 5:
            return Answer(p->fShowTitle != 0, flag, document);
        case 6:
            return Answer(p->fExportTemplatePath, plain, document);
        case 7:
            return Answer(p->TextColor(), color, document);
        case 8:
            return Answer(p->TextBackgroundColor(), color, document);
        case 9:
            return Answer(p->GetHTMLExtension(), string, document);
        case 10:
            return Answer(p->fExportTextTemplatePath, string, document);
        case 11:
            return Answer(p->TitleForegroundColor(), color, document);
        case 12:
            return Answer(p->TitleBackgroundColor(), color, document);
        case 13:
            return Answer(p->PrototypeHighlightColor(), color, document);
        case 14:
            return Answer(p->GetParagraphSpacing(), number, document);
        case 17:
            return Answer(false, flag, document);
        case 18:
            return Answer(p->fTextFont, plain, document);
        case 19:
            return Answer(p->GetTextSize(), number, document);
        case 20:
            // T is deduced from the setting and std::get_if accepts only a type that Setting
            // lists, so the scale is turned into a double first.
            return Answer(static_cast<double>(p->GetInteriorScale()), fraction, document);
        case 21:
            return Answer(p->GetWindowRect(), rectangle, document);
        case 24:
            return Answer(p->MapBackgroundColor2(), color, document);
        case 25:
            return Answer(p->fMapBackgroundPattern, string, document);
        case 26:
            return Answer(p->fSmartQuotes != 0, flag, document);
        case 27:
            return Answer(p->fDynamicSpelling == 0, flag, document);
        default:
            return GetTheDefaultValue();  // 15, 16 and unknown kinds: nothing is read
    }
}

ValueRef PreferenceAttribute::MakeFresh(Prefs const* p) const {
    made_.fetch_add(1, std::memory_order_relaxed);
    if (p) {
        // Kind 22.
        int const justification = p->GetTextJustification();
        return Value::ForString(justification == -1 ? "right" : justification == 1 ? "center" : "");
    }
    switch (kind_) {
        case 6:
            return Value::ForString(std::string());
        case 9:
            return StringValue::CreateFor(".html");
        default:  // 19
            return Value::ForInt(16);
    }
}

// With a text size of 12, the first read finds setting_ empty and makes a value; the next finds an
// int equal to 12 and answers the cache. At 14 a new value is made, its text differs and it
// replaces the cache.
template <class T, class Maker>
Value const* PreferenceAttribute::Answer(T const& setting, Maker make, Hypertext* document) const {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (T const* last = std::get_if<T>(&setting_); last && *last == setting)
            return cache_.Get();
    }
    // The lock is not held while the value is made, so two readers may both make one; the second
    // to reach Reconcile with the same text has its value dropped.
    made_.fetch_add(1, std::memory_order_relaxed);
    return Reconcile(make(setting), Setting(setting), document);
}

Value const* PreferenceAttribute::Reconcile(ValueRef made, Setting setting,
                                            Hypertext* document) const {
    std::lock_guard<std::mutex> hold(mutex_);
    // Whichever value stays, its text is the one the setting makes.
    setting_ = std::move(setting);
    // The same text made again: the new value goes, the cache stays.
    if (made == cache_ || made->AsString() == cache_->AsString()) return cache_.Get();
    // Another reader may still hold the old cache: it goes to the pool, not straight away.
    cache_.Swap(made);
    // After the swap `made` holds the replaced cache, not the new value.
    if (document)
        document->DeleteValue(std::move(made));
    else
        retired_.push_back(std::move(made));
    return cache_.Get();
}

}  // namespace plx
