/*
 * Runs a geocoder against a web service on the loopback interface and checks the URL it asks, the
 * note it fills and the problems it records. The fixture points the shared geocode address at its
 * own service, whose handler reads the answer member when a request comes in, so a test picks the
 * reply by assigning it before Lookup. The checks follow Lookup directly and so rely on the reply
 * having been handled when it returns. One test hands an answer straight to Parse, to play a reply
 * that comes after its note is gone.
 */
#include "import/Geocoder.h"

#include <gtest/gtest.h>

#include <string>

#include "action/PlxError.h"
#include "import/WebServices.h"
#include "model/GeocodeRequests.h"
#include "model/NodeDeleter.h"
#include "model/NodeFacade.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/LoopbackService.h"

namespace plx {
namespace {

// Holds decoys beside the values that count. "Not a city" has locality only as its second type, so
// it must not become the city, and the second result's coordinates 1 and 2 must not replace the
// first's. Long and short names differ for state, county and country, which shows which of the two
// is taken.
std::string const kGeocodeAnswerOK = R"(<?xml version="1.0" encoding="UTF-8"?>
<GeocodeResponse>
 <status>OK</status>
 <result>
  <type>street_address</type>
  <formatted_address>1 Main St, Springfield, IL 62701, USA</formatted_address>
  <address_component><long_name>Springfield</long_name><short_name>Springfield</short_name>
   <type>locality</type><type>political</type></address_component>
  <address_component><long_name>Not a city</long_name><short_name>X</short_name>
   <type>neighborhood</type><type>locality</type></address_component>
  <address_component><long_name>Illinois</long_name><short_name>IL</short_name>
   <type>administrative_area_level_1</type></address_component>
  <address_component><long_name>Sangamon County</long_name><short_name>Sangamon</short_name>
   <type>administrative_area_level_2</type></address_component>
  <address_component><long_name>United States</long_name><short_name>US</short_name>
   <type>country</type><type>political</type></address_component>
  <address_component><long_name>62701</long_name><short_name>62701</short_name>
   <type>postal_code</type></address_component>
  <geometry><location><lat>39.7990175</lat><lng>-89.6439575</lng></location></geometry>
 </result>
 <result><formatted_address>Second result</formatted_address>
  <geometry><location><lat>1</lat><lng>2</lng></location></geometry></result>
</GeocodeResponse>)";

std::string GeocodeStatus(std::string const& status) {
    return "<GeocodeResponse><status>" + status + "</status></GeocodeResponse>";
}

class GeocoderTest : public test::DocumentFixture {
protected:
    // The base fixture goes first because Make needs its document. Only the geocode address is
    // changed in the copy of the current services, so the others stay as they were.
    void SetUp() override {
        DocumentFixture::SetUp();
        WebServices services = WebServices::Current();
        services.geocode = service.Base();
        WebServices::SetForTesting(services);
        note = Make("place");
        NodeFacade(note).SetString("Address", "1 Main St., Springfield");
    }
    // The service is destroyed with the fixture after this, so the shared address must not go on
    // naming it.
    void TearDown() override {
        WebServices services = WebServices::Current();
        services.geocode = "http://127.0.0.1:9";
        WebServices::SetForTesting(services);
        DocumentFixture::TearDown();
    }
    // The geocoder gets the note's ID, not its pointer, so the note may be deleted while a
    // geocoder for it exists.
    Geocoder For(Node* n) { return Geocoder(doc.get(), n->GetQuarnewellID()); }

    std::string answer = kGeocodeAnswerOK;
    // Declared after answer, because members are destroyed in reverse order: the service ends
    // before the string its handler reads.
    test::LoopbackService service{[this](test::LoopbackService::Request const&) {
        return test::LoopbackService::Reply{200, answer, "application/xml"};
    }};
    Node* note = nullptr;
};

TEST_F(GeocoderTest, TheAddressBecomesPlusSignsForEveryByteThatIsNoLetterOrDigit) {
    Geocoder const geocoder = For(note);
    // The full stop, the comma and the space after "St" each give a plus sign, hence three in a
    // row; runs are not folded into one.
    EXPECT_EQ(
        geocoder.ConstructURL("1 Main St., Springfield"),
        service.Base() + "/maps/api/geocode/xml?sensor=false&address=1+Main+St+++Springfield");
    // The & and = of the address are replaced as well, so the text stays one parameter of the
    // query.
    EXPECT_EQ(geocoder.ConstructURL("a+b&key=x"),
              service.Base() + "/maps/api/geocode/xml?sensor=false&address=a+b+key+x");
    // The umlaut is two bytes in UTF-8, so it gives two plus signs.
    EXPECT_EQ(geocoder.ConstructURL("M\xC3\xBCnchen"),
              service.Base() + "/maps/api/geocode/xml?sensor=false&address=M++nchen");
}

struct GeocodeNeedsCase {
    std::string name;
    std::string address;
    std::string geocoded;
    double latitude;
    double longitude;
    bool needs;
};

class GeocoderNeeds : public GeocoderTest,
                      public ::testing::WithParamInterface<GeocodeNeedsCase> {};

// Address is weighed against GeocodedAddress: Lyon against Paris asks, Paris against Paris does
// not, and an empty address has nothing to ask. The mark "unknown" stops the question although it
// differs from "Nowhere".
TEST_P(GeocoderNeeds, AskOnlyForAddressesNotYetGeocoded) {
    NodeFacade facade(note);
    facade.SetString("Address", GetParam().address);
    facade.SetString("GeocodedAddress", GetParam().geocoded);
    facade.SetDouble("Latitude", GetParam().latitude);
    facade.SetDouble("Longitude", GetParam().longitude);
    EXPECT_EQ(For(note).NeedsUpdate(), GetParam().needs);
}

INSTANTIATE_TEST_SUITE_P(
    Geocoder, GeocoderNeeds,
    ::testing::Values(GeocodeNeedsCase{"NoAddress", "", "", 0, 0, false},
                      GeocodeNeedsCase{"NewAddress", "Paris", "", 0, 0, true},
                      GeocodeNeedsCase{"SetByHand", "Paris", "Paris", 48.8, 2.3, false},
                      GeocodeNeedsCase{"AddressChanged", "Lyon", "Paris", 48.8, 2.3, true},
                      GeocodeNeedsCase{"UnknownIsNotAskedAgain", "Nowhere", "unknown", 0, 0,
                                       false}),
    test::CaseName());

TEST_F(GeocoderTest, AnAnswerFillsTheNoteFromTheFirstResultAndFirstTypes) {
    For(note).Lookup();
    NodeFacade const facade(note);
    // The address as asked is stored, not the service's formatted one. It equals Address
    // afterwards, which is why NeedsUpdate turns false below.
    EXPECT_EQ(facade.GetString("GeocodedAddress"), "1 Main St., Springfield");
    EXPECT_DOUBLE_EQ(facade.GetDouble("Latitude"), 39.7990175);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Longitude"), -89.6439575);
    EXPECT_EQ(facade.GetString("FormattedAddress"), "1 Main St, Springfield, IL 62701, USA");
    EXPECT_EQ(facade.GetString("City"), "Springfield") << "a later first type decides nothing";
    EXPECT_EQ(facade.GetString("State"), "Illinois");
    EXPECT_EQ(facade.GetString("District"), "Sangamon County");
    // The country is taken by its short name, while state and district take the long one.
    EXPECT_EQ(facade.GetString("Country"), "US");
    EXPECT_EQ(facade.GetString("PostalCode"), "62701");
    EXPECT_FALSE(For(note).NeedsUpdate());
    auto const requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target,
              "/maps/api/geocode/xml?sensor=false&address=1+Main+St+++Springfield");
}

TEST_F(GeocoderTest, ZeroResultsMarksTheAddressUnknownWithoutAProblem) {
    answer = GeocodeStatus("ZERO_RESULTS");
    For(note).Lookup();
    EXPECT_EQ(note->GetString("GeocodedAddress"), "unknown");
    EXPECT_EQ(doc->ErrorList()->Count(), 0);
}

TEST_F(GeocoderTest, AnotherStatusIsProblemTenAndChangesNothing) {
    answer = GeocodeStatus("OVER_QUERY_LIMIT");
    For(note).Lookup();
    // Left empty, the note still counts as not yet geocoded, as in the NewAddress case, unlike the
    // "unknown" mark that zero results leave.
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
    ASSERT_EQ(doc->ErrorList()->Count(), 1);
    auto const error = doc->ErrorList()->Error(0);
    EXPECT_EQ(error->GetKind(), PlxError::Kind::kGeocodeBadAddress);
    EXPECT_EQ(error->GetNode(), note);
    EXPECT_EQ(*error->Argument(), "1 Main St., Springfield (OVER_QUERY_LIMIT)");
}

TEST_F(GeocoderTest, NoAnswerIsProblemNine) {
    WebServices services = WebServices::Current();
    // Replaces the address set in SetUp with a loopback port on which the test expects nobody to
    // answer.
    services.geocode = "http://127.0.0.1:9";
    WebServices::SetForTesting(services);
    For(note).Lookup();
    ASSERT_EQ(doc->ErrorList()->Count(), 1);
    EXPECT_EQ(doc->ErrorList()->Error(0)->GetKind(), PlxError::Kind::kGeocode);
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
}

TEST_F(GeocoderTest, AnAnswerThatIsNoGeocodeResponseChangesNothing) {
    // Three ways to miss: well-formed markup with another root, text that is no XML, and the right
    // root without a status. Unlike a missing answer, none of them records a problem.
    for (std::string const& bad : {std::string("<html>no</html>"), std::string("not xml"),
                                   std::string("<GeocodeResponse><result/></GeocodeResponse>")}) {
        answer = bad;
        For(note).Lookup();
    }
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
    EXPECT_EQ(doc->ErrorList()->Count(), 0);
}

TEST_F(GeocoderTest, ANoteDeletedBeforeTheAnswerIsLeftAlone) {
    uint32_t const id = note->GetQuarnewellID();
    Geocoder geocoder(doc.get(), id);
    {
        // The deletion is done under the document's lock, which the inner block releases before
        // the answer is parsed.
        ModelHold hold(doc->Lock());
        NodeDeleter(note).Hide(true);
    }
    // A good answer, so only the note's deletion can keep it from being stored.
    geocoder.Parse(kGeocodeAnswerOK, "1 Main St., Springfield");
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
}

TEST_F(GeocoderTest, TheNetworkRefreshAsksTheInstalledGeocoder) {
    GeocodeRequests::Lookup({doc.get(), note->GetQuarnewellID(), "1 Main St., Springfield"});
    EXPECT_EQ(note->GetString("City"), "Springfield");
}

}  // namespace
}  // namespace plx
