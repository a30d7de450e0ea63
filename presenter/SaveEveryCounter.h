#pragma once
// "Save to file every:" n-th measurement. The counter moves only while saving is on, and is
// set back to 0 at start-up and when a configuration is opened; starting or stopping
// monitoring leaves it alone.

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

class SaveEveryCounter {
public:
    struct Step {
        bool write = false;                // this measurement goes to the file
        std::optional<std::string> error;  // the text was not a whole number: nothing counted
    };

    // One measurement with saving on and `everyText` as n. A text that is not a whole number
    // is reported with the standard conversion error text and neither counts nor writes, so
    // the pass around it still completes. n of 0 or less never writes and does not count.
    // When the counter has reached or passed n (n was lowered meanwhile) the measurement is
    // written and the counter starts again at 0.
    Step count(std::string_view everyText);

    void reset() { counter_ = 0; }
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};

} // namespace zr90
