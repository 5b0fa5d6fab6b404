/*
 * Tests a proposed attribute name step by step and returns the code of the first rule it breaks,
 * which InvalidAttributeReason turns into localized text. Without a document the uniqueness test
 * is skipped and only the spelling counts.
 */
#include "widgets/PlxAttributeNameChecker.h"

#include "attributes/Attribute.h"
#include "model/Hypertext.h"
#include "platform/core/Localized.h"

namespace plx {

int32_t PlxAttributeNameChecker::InvalidAttributeName(std::string const& candidate,
                                                      std::string const& currentAttribute) const {
    // Comes before the spelling rules, so an attribute keeps its present name even if that name
    // would fail them.
    if (document_ && !currentAttribute.empty()) {
        Attribute const* current = document_->GetAttribute(currentAttribute);
        if (current && current->IsValid() && current->Name() == candidate) return kValid;
    }
    if (candidate.empty()) return kEmpty;
    if (candidate.find_first_of(" \t") != std::string::npos) return kSpaces;
    // The empty test above makes front() valid. The order also decides the code: " Size" gives
    // kSpaces, not kNotALetter. A name starting with a UTF-8 accented letter has a first byte
    // above 'z' and gives kNotALetter.
    unsigned char const first = static_cast<unsigned char>(candidate.front());
    bool const letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (!letter) return kNotALetter;
    if (document_) {
        Attribute const* existing = document_->GetAttribute(candidate);
        // The attribute found counts as a clash only if its own name equals the candidate exactly.
        if (existing && existing->IsValid() && existing->Name() == candidate) return kInUse;
    }
    return kValid;
}

std::string PlxAttributeNameChecker::InvalidAttributeReason(int64_t reason) {
    switch (reason) {
        case kEmpty:
            return platform::Localized("Can\u2019t be empty");
        case kSpaces:
            return platform::Localized("Can\u2019t contain spaces");
        case kNotALetter:
            return platform::Localized("Must begin with an ASCII letters");
        case kInUse:
            return platform::Localized("Already in use");
        default:
            return {};
    }
}

}  // namespace plx
