/*
 * Keeps a text and lazily builds two things from it: an action for agents and an expression for
 * evaluation. Both live in one Compiled block, published once through the atomic compiled_ and
 * then guarded by its own mutex. Compilations makes the block on demand, SharedAgentAction only
 * looks for it, and the destructor takes it apart. Comparison works on the XML texts with an ICU
 * collator.
 */
#include "attributes/StringValue.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <mutex>
#include <string_view>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/EvaluationNesting.h"
#include "action/MatchList.h"
#include "attributes/ActionPool.h"
#include "attributes/ValueNumbers.h"
#include "model/HypertextFacade.h"
#include "model/Transformer.h"

namespace plx {

struct StringValue::Compiled {
    std::mutex mutex;
    std::shared_ptr<Action> action;
    std::unique_ptr<AAValue> expression;
};

StringValue::StringValue(std::string text) : text_(std::move(text)) {}

StringValue::StringValue(std::string text, std::shared_ptr<Action> borrowed)
    : text_(std::move(text)) {
    // An atomic pointer filled once, lock-free; the destructor frees it.
    if (borrowed) compiled_.store(new Compiled{{}, std::move(borrowed), nullptr});
}

StringValue::~StringValue() {
    std::unique_ptr<Compiled> compiled(compiled_.load(std::memory_order_acquire));
    // Actions are freed in batches by the agent pass, never one at a time here.
    if (compiled && compiled->action) Value::TheActionPool().Add(std::move(compiled->action));
}

// When two threads both find no block, the exchange lets one in; the loser's block is freed by
// made, and none then holds the winner's pointer.
StringValue::Compiled& StringValue::Compilations() const {
    if (Compiled* compiled = compiled_.load(std::memory_order_acquire)) return *compiled;
    auto made = std::make_unique<Compiled>();
    Compiled* none = nullptr;
    if (compiled_.compare_exchange_strong(none, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *none;
}

ValueRef StringValue::CreateFor(std::string const& text) {
    if (text.empty()) return CloneNullValue();
    return ValueRef::Adopt(new StringValue(text));
}

// Only the action is shared. The parsed expression stays behind, and a clone parses its own on
// first evaluation.
ValueRef StringValue::Clone() const {
    return ValueRef::Adopt(new StringValue(text_, SharedAgentAction()));
}

int32_t StringValue::AsLong() const { return value_numbers::ReadLong(text_); }

uint32_t StringValue::AsUnsignedLong() const { return value_numbers::ReadUnsigned(text_); }

double StringValue::AsDouble() const { return value_numbers::ReadDouble(text_); }

bool StringValue::AsBoolean() const { return TextIsTrue(AsString()); }

std::shared_ptr<Action> StringValue::SharedAgentAction() const {
    Compiled* compiled = compiled_.load(std::memory_order_acquire);
    // No block means nothing was compiled; making one here would cost each cloned plain text a
    // lock it may not need.
    if (!compiled) return nullptr;
    std::lock_guard lock(compiled->mutex);
    return compiled->action;
}

Action* StringValue::AsAgentAction(Hypertext*) const {
    Compiled& compiled = Compilations();
    std::lock_guard lock(compiled.mutex);
    if (!compiled.action) {
        try {
            compiled.action = Action::Create(text_);
        } catch (...) {
            return nullptr;  // nothing kept: the next call tries again
        }
    }
    // Borrowed: the pointer stays good after the lock is released because a kept action is not
    // replaced until the value is destroyed.
    return compiled.action.get();
}

std::string StringValue::EvaluateFor(Node const* note) const {
    AAValue* expression = nullptr;
    {
        // The lock covers parsing only. Evaluation runs after it is released, since an expression
        // that evaluates this same value again would otherwise block on a mutex its own thread
        // holds.
        Compiled& compiled = Compilations();
        std::lock_guard lock(compiled.mutex);
        if (!compiled.expression) {
            try {
                compiled.expression = Action::Parse(text_, false);
            } catch (...) {
                compiled.expression.reset();
            }
        }
        expression = compiled.expression.get();
    }
    // A failed parse ends here with the empty text and is tried again next time, whereas an
    // exception during evaluation gives "syntax error".
    if (!expression) return {};
    EvaluationNesting nesting;
    if (nesting.TooDeep()) return {};
    // A fresh evaluation: the document's context, with the note as "that".
    Node* const that = const_cast<Node*>(note);
    MatchList context;
    context.CurrentContext(HypertextFacade(note).CurrentContext());
    context.CurrentThat(that);
    try {
        return expression->Value(that, context);
    } catch (...) {
        return "syntax error";
    }
}

bool StringValue::SameAs(Value const& other) const {
    return SameKind(other) && static_cast<StringValue const&>(other).text_ == text_;
}

int StringValue::compare(Value const* other, Transformer* transformer) const {
    if (!other) return 1;
    std::string mine = AsXML();
    std::string theirs = other->AsXML();
    if (transformer) {
        mine = (*transformer)(mine);
        theirs = (*transformer)(theirs);
    }
    if (mine == theirs) return 0;
    // Equal texts are out of the way, so at most one is empty: "" against "a" gives 1, "a" against
    // "" gives -1.
    if (mine.empty()) return 1;
    if (theirs.empty()) return -1;
    return LocalizedCompare(mine, theirs);
}

int StringValue::LocalizedCompare(std::string const& a, std::string const& b) {
    // One collator per thread: the user's locale as the process found it. The "C" locale's
    // stand-in (en_US_POSIX) collates by code point, which no user means: it gets the root order.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    // Null when the collator could not be made; this thread then uses Order for the rest of its
    // life, as the initialiser runs once.
    if (!collator) return Order(a, b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = collator->compareUTF8(a, b, status);
    if (U_FAILURE(status)) return Order(a, b);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

}  // namespace plx
