/*
 * Parses the lookup's answer into a flat record of texts, driven by a table that pairs each JSON
 * member name with its field. Parsing stops at the first member of an unsuitable kind, and members
 * outside the table are ignored.
 */
#include "services/Country.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace ironpulse {

std::optional<Country> Country::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = std::string("the answer is a JSON ") + doc.type_name() + ", not an object";
        return std::nullopt;
    }
    Country c;
    // The pointers lead into the local `c`, so the loop fills the result directly.
    const std::pair<const char*, std::string*> members[] = {
        {"businessName", &c.businessName}, {"businessWebsite", &c.businessWebsite}, {"city", &c.city},
        {"continent", &c.continent},       {"country", &c.country},                 {"countryCode", &c.countryCode},
        {"ipName", &c.ipName},             {"ipType", &c.ipType},                   {"isp", &c.isp},
        {"lat", &c.lat},                   {"lon", &c.lon},                         {"org", &c.org},
        {"query", &c.query},               {"region", &c.region},                   {"status", &c.status}};
    for (const auto& [name, field] : members) {
        auto it = doc.find(name);
        // An explicit null is treated like a missing member.
        if (it == doc.end() || it->is_null()) continue;
        if (it->is_string())
            *field = it->get<std::string>();
        else if (it->is_number())
            *field = it->dump();
        else {
            // The partly filled record is dropped; `error` is written only on failure.
            error = std::string("member \"") + name + "\" is a JSON " + it->type_name() + ", not a text";
            return std::nullopt;
        }
    }
    return c;
}

}  // namespace ironpulse
