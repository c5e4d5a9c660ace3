#pragma once
// The country lookup's answer, one text per member of the service's JSON object.
#include <optional>
#include <string>

namespace ironpulse {

class Country {
public:
    std::string businessName, businessWebsite, city, continent, country, countryCode, ipName, ipType, isp, lat,
        lon, org, query, region, status;

    // Reads an answer from outside. Members that are missing stay empty and numbers are kept as
    // their text; anything but a JSON object, or a member of another kind (an object, a list, a
    // boolean), gives nullopt with the reason in `error`.
    static std::optional<Country> FromJson(const std::string& text, std::string& error);
};

}  // namespace ironpulse
