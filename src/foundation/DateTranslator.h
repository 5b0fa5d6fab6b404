#pragma once

// Reads a moment from text that a person typed or that a document holds: "never", ISO 8601
// dates, a reference to a date attribute of a note ("$Due+1 week"), "today", "now",
// "yesterday" and "tomorrow" with an optional change ("+2 days", "5pm"), weekday names, what the
// shared date formatters read in the current locale, common written forms (DateDetector), bare
// years and seconds since 1970, month/day/year numbers, and dates with a month name before or
// after the day. One translator serves one text: it translates once, on first use, and then
// answers whether the text was a date and which moment it means. STime::For, CanBeDate and
// IsDate reach it as STime's standard text reader.
//
// Threads: any thread may make and use translators (one translator is used by one thread).
// Every translation runs synchronously on the process-wide serial queue
// "com.morlenby.plenthorn.dateTranslator" (WorkQueue()); from a block already on that queue,
// use GetTimeDirectly(). A note's attribute is read on the calling thread before the
// translation is queued, so that the note model's lock is never taken while the queue is held.

#include "foundation/STime.h"

#include <unicode/locid.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plx {

namespace platform {
class DispatchQueue;
}

class DateDetector;
class Node;
class TextStream;

class DateTranslator {
public:
    // Reads a note's value of the named attribute (name without "$") as text; nothing when the
    // note has no such value. Installed by the note model.
    using AttributeReader =
        std::function<std::optional<std::string>(Node* note, const std::string& attributeName)>;

    explicit DateTranslator(const std::string& text);
    DateTranslator(const std::string& text, Node* note);
    virtual ~DateTranslator();
    DateTranslator(const DateTranslator&) = delete;
    DateTranslator& operator=(const DateTranslator&) = delete;

    // Both translate first, at most once per translator.
    virtual STime GetTime();
    virtual bool IsValid();

    // The steps of the translation, in the order DoTranslate tries them. They run on the
    // work queue (or through GetTimeDirectly); they are public so that each form can be tried
    // on its own.
    // "2024-03-05", with a time after "T" or as "10:30" (a zone after it is ignored) and a
    // change after the date ("2024-03-05 +2 days").
    virtual bool ISO8601();
    // Translates on the calling thread; for code that already runs on the work queue.
    virtual STime GetTimeDirectly();
    virtual bool DoTranslate();
    // Runs DoTranslate on the work queue; a failed translation leaves the time never.
    virtual bool Translate();
    virtual bool HasColon() const { return hasColon_; }
    virtual bool HasSlash() const { return hasSlash_; }
    virtual bool IsNumber() const { return isNumber_; }
    virtual const DateDetector& GetDataDetector();
    virtual void PreliminaryScan();
    virtual void NumericDate();
    virtual bool IsAttributeReference(std::string& name, std::string& rest);
    virtual void AttributeReference(const std::string& name, const std::string& rest);
    virtual bool IsNever();
    virtual bool IsToday(std::string& word, std::string& rest);
    virtual void TodaysDate(const std::string& word, const std::string& rest);
    // 1 (Sunday) to 7 (Saturday) for a leading weekday name, or 0.
    virtual int DayOfWeek(std::string& word, std::string& rest);
    virtual void Weekday(int day, const std::string& word, const std::string& rest);
    virtual bool TryStringToDate();
    virtual void AmericanDate();
    virtual int ReadAMorPM(TextStream& in, int hour);
    virtual int FixYear(int year);
    virtual bool MonthDayYear();
    virtual bool DayMonthYear();
    virtual int GetMonth(const std::string& word);
    virtual STime CalculateDate(const STime::Components& parts, const std::string& change);
    // The recogniser of written forms (DateDetector) reads the whole text.
    virtual bool DetectorCanTranslate(std::string& word, std::string& rest);
    virtual void DetectorTranslate(const std::string& word, const std::string& rest);
    // The time moved by a leading amount ("+2 days", "3 weeks"), which keeps the time of day;
    // what follows the amount, or a change without one, may set the time ("5pm", "at 17:30").
    virtual STime CalculateDate(const STime& time, const std::string& change);
    virtual bool IsTimeModifier(const std::string& text);

    // The locale's weekday names (full, short, very short); 0 and 7 are Sunday.
    virtual std::string LongWeekday(int day);
    virtual std::string Weekday(int day);
    virtual std::string ShortWeekday(int day);
    // The locale's month names (full, short); 0 is January, 12 to 23 wrap to 0 to 11.
    virtual std::string LongMonthName(int month);
    virtual std::string MonthName(int month);

    // The translated moment when the text is a date, and now otherwise.
    static STime For(const std::string& text);
    // STime's text reader: the moment, or nothing when the text is no date.
    static std::optional<STime> Read(const std::string& text, Node* note);
    static icu::Locale CurrentLocale();
    static std::string GetRegionCode();
    // "0" stands for the empty code; an unchanged code resets nothing.
    static void SetRegionCode(const std::string& code);
    // The serial queue "com.morlenby.plenthorn.dateTranslator", made on first use.
    static const std::shared_ptr<platform::DispatchQueue>& CreateWorkQueue();
    static const std::shared_ptr<platform::DispatchQueue>& WorkQueue() { return CreateWorkQueue(); }
    // Installs the reader of notes' attributes (an empty function removes it). Without one, an
    // attribute reference for a note is no date.
    static void SetAttributeReader(AttributeReader reader);

    struct Names;

protected:
    // The state the steps leave behind; a subclass may run single steps.
    std::string text_;
    STime time_{nullptr};
    bool valid_ = false;
    bool hasColon_ = false;
    bool hasSlash_ = false;
    bool isNumber_ = false;
    bool translated_ = false;
    Node* note_ = nullptr;

private:
    const Names& LocaleNames();
    // The note's attribute as text ("" when it has no value); nothing when no reader is installed.
    std::optional<std::string> AttributeText(const std::string& name);

    // The note's attribute text, read before the translation was queued.
    std::optional<std::optional<std::string>> attributeText_;
    std::shared_ptr<const Names> names_;
    // What the recogniser read, and whether it was a calendar date.
    std::optional<STime> detected_;
    bool detectedHasDate_ = false;
};

}  // namespace plx
