/*
 * Looks up one note's address with the geocoding service and writes the result back into the note.
 * Install hands the network refresh a function that makes a short-lived Geocoder for each request
 * and runs Lookup. Lookup builds the request and passes the answer to Parse, which takes a model
 * hold of its own and sends each address component on to ExtractAddressComponent. A note pointer
 * is used only within the hold it was found under, so each later hold calls Note() again.
 */
#include "import/Geocoder.h"

#include <memory>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "document/SecretStore.h"
#include "document/XMLItem.h"
#include "import/BoundedXMLReader.h"
#include "import/PlxInternet.h"
#include "import/WebServices.h"
#include "model/CurlEasy.h"
#include "model/GeocodeRequests.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

// A geocoding answer is a few dozen elements; a hostile one gets no tree of millions.
constexpr int64_t kMostAnswerElements = 100000;

// Looks at direct children only, in document order. A null item gives null, so lookups can be
// chained and the last one tested: without a "result", the search for "geometry" is null too.
XMLItem const* FirstGeocodeChild(XMLItem const* item, std::string_view name) {
    if (!item) return nullptr;
    for (XMLItem const* child : item->Children())
        if (child->Is(name)) return child;
    return nullptr;
}

}  // namespace

Geocoder::Geocoder(Hypertext* document, uint32_t noteID) : document_(document), noteID_(noteID) {}

void Geocoder::Install() {
    GeocodeRequests::InstallLookup([](GeocodeRequests::Request const& request) {
        Geocoder(request.document, request.noteID).Lookup();
    });
}

bool Geocoder::NeedsUpdate(Node const* note) { return GeocodeRequests::NeedsUpdate(note); }

Node* Geocoder::Note() const { return document_ ? document_->FindNode(noteID_) : nullptr; }

// Takes the hold itself, whereas the static form expects the caller to have it, as Lookup does.
bool Geocoder::NeedsUpdate() const {
    if (!document_) return false;
    ModelHold hold(document_->Lock());
    return NeedsUpdate(Note());
}

std::string Geocoder::ConstructURL(std::string const& address) const {
    std::string url = WebServices::Current().geocode + kPath;
    // "10 Main St." becomes "10+Main+St+". An "&" or "#" in the address is replaced as well, so it
    // cannot end the address parameter.
    for (char c : address) url += ascii::IsAlnum(c) ? c : '+';
    return url;
}

void Geocoder::Lookup() const {
    if (!document_) return;
    std::string address;
    {
        ModelHold hold(document_->Lock());
        Node const* note = Note();
        // Note() may have found nothing, so the read below relies on NeedsUpdate answering false
        // for a null note.
        if (!NeedsUpdate(note)) return;
        address = note->GetString("Address");
    }
    WebServices const services = WebServices::Current();
    HttpRequest request;
    request.url = ConstructURL(address);
    std::string const key = SecretStore::User().Get(kKeySecret, services.geocode);
    // Percent-encoded rather than filled with "+", since the key must reach the service unchanged.
    // It can simply be appended because kPath already opens the query.
    if (!key.empty()) request.url += "&key=" + CurlEasy::PercentEncode(key);
    request.seconds = services.seconds;
    PlxInternet network;
    std::string const answer = network.Send(request);
    if (!network.Error().empty()) {
        ModelHold hold(document_->Lock());
        Node* note = Note();
        if (!note) return;
        std::shared_ptr<PlxError> error = PlxError::GeocodeError(network.Error());
        error->SetNode(note);
        HypertextError(note).Add(error);
        return;
    }
    Parse(answer, address);
}

void Geocoder::Parse(std::string const& answer, std::string const& address) const {
    if (answer.empty() || !document_) return;
    BoundedXMLReader reader(kMostAnswerElements);
    if (!reader.Parse(answer)) return;
    XMLItem const* root = reader.GetRoot();
    if (!root || !root->Is("GeocodeResponse") || root->Children().empty()) return;
    // The status has to be the root's first child; otherwise the answer is dropped without
    // touching the note.
    XMLItem const* status = root->Children().front();
    if (!status->Is("status")) return;
    std::string const state = status->Text();

    // Taken only after the XML has been read, so the model is not held during parsing.
    ModelHold hold(document_->Lock());
    Node* note = Note();
    if (!note) return;
    NodeFacade facade(note);
    // No match counts as an answer, not as an error: the note gets the marker and keeps its other
    // attributes.
    if (state == "ZERO_RESULTS") {
        facade.SetString("GeocodedAddress", "unknown");
        return;
    }
    if (state != "OK") {
        std::shared_ptr<PlxError> error = PlxError::GeocodeBadAddress();
        error->SetNode(note);
        error->SetArgument(address + " (" + state + ")");
        HypertextError(note).Add(error);
        return;
    }
    XMLItem const* result = FirstGeocodeChild(root, "result");
    XMLItem const* geometry = FirstGeocodeChild(result, "geometry");
    // Past this test the result is known to exist too, since geometry was found in it; the loop
    // over its children below depends on that.
    if (!geometry || geometry->Children().empty()) return;
    XMLItem const* location = geometry->Children().front();
    // The address asked about: one changed meanwhile is looked up again by the next refresh.
    facade.SetString("GeocodedAddress", address);
    for (XMLItem const* child : location->Children()) {
        if (child->Is("lat")) facade.Set("Latitude", child->Text());
        if (child->Is("lng")) facade.Set("Longitude", child->Text());
    }
    if (XMLItem const* formatted = FirstGeocodeChild(result, "formatted_address"))
        facade.SetString("FormattedAddress", formatted->Text());
    for (XMLItem const* child : result->Children())
        if (child->Is("address_component")) ExtractAddressComponent(*child, facade);
}

// Only the component's first "type" is compared. With "locality" first and a long_name of
// "Boston", City becomes "Boston"; a country takes the short form, such as "US". A type outside
// the table changes nothing.
void Geocoder::ExtractAddressComponent(XMLItem const& component, NodeFacade& note) const {
    if (!component.Is("address_component")) return;
    XMLItem const* type = FirstGeocodeChild(&component, "type");
    if (!type) return;
    struct Target {
        std::string_view type;
        char const* attribute;
        std::string_view element;
    };
    static constexpr Target kTargets[] = {
        {"locality", "City", "long_name"},
        {"administrative_area_level_1", "State", "long_name"},
        {"administrative_area_level_2", "District", "long_name"},
        {"country", "Country", "short_name"},
        {"postal_code", "PostalCode", "long_name"},
    };
    for (Target const& target : kTargets) {
        if (type->Text() != target.type) continue;
        if (XMLItem const* value = FirstGeocodeChild(&component, target.element))
            note.SetString(target.attribute, value->Text());
        return;
    }
}

}  // namespace plx
