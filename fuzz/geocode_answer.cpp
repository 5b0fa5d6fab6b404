// Arbitrary bytes as the geocoding service's answer for a note. Beyond not crashing: the note's
// address is never changed, and an answer either leaves GeocodedAddress empty, marks it
// "unknown", or records the address asked about.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/Geocoder.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const answer(reinterpret_cast<const char*>(data), size);
    plx::fuzz::ImportDocument doc;
    std::string const address = "1 Main St., Springfield";
    {
        plx::ModelHold hold(doc.document->Lock());
        plx::NodeFacade(doc.target).SetString("Address", address);
    }
    plx::Geocoder(doc.document.get(), doc.target->GetQuarnewellID()).Parse(answer, address);
    plx::ModelHold hold(doc.document->Lock());
    plx::NodeFacade const facade(doc.target);
    if (facade.GetString("Address") != address) __builtin_trap();
    std::string const geocoded = facade.GetString("GeocodedAddress");
    if (!geocoded.empty() && geocoded != "unknown" && geocoded != address) __builtin_trap();
    return 0;
}
