#include "gym/Exercise.h"

namespace ironpulse {

}  // namespace ironpulse
