#pragma once

namespace ironpulse {

// The girl's body scores at one character level.
struct BodyScoreLoseWeight {
    float BODY_FAT_score = 0;
    float BMI_score = 0;
    float VISCERAL_FAT_score = 0;
    float Body_Weight = 0;
    float Body_Score = 0;

    friend bool operator==(const BodyScoreLoseWeight&, const BodyScoreLoseWeight&) = default;
};

}  // namespace ironpulse
