#pragma once
// All windows of VastelMP, created in the program's order and wired to each other: the
// start-up window, the main window (which loads the options), the Options window (which opens
// with them), the About, taring and properties windows.

#include "main/ui/VastelContext.h"

#include <memory>

namespace zr90 {

class TForm1;
class TForm2;
class TForm4;
class TForm5;
class TForm6;
class TStartUp7;

class VastelWindows {
  public:
    explicit VastelWindows(const VastelContext& context);
    ~VastelWindows();

    // Shows the start-up window minimised; its timer decides which window stays. With
    // `measure`, the main window connects and starts a measurement at once instead.
    void start(bool measure = false);

    TStartUp7& startUp() { return *startUp_; }
    TForm1& main() { return *main_; }
    TForm2& options() { return *options_; }
    TForm4& about() { return *about_; }
    TForm5& taring() { return *taring_; }
    TForm6& properties() { return *properties_; }

  private:
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TStartUp7> startUp_;
    std::unique_ptr<TForm2> options_;
    std::unique_ptr<TForm4> about_;
    std::unique_ptr<TForm5> taring_;
    std::unique_ptr<TForm6> properties_;
};

} // namespace zr90
