/*
 * Owns all six windows through unique_ptrs and builds the main window first, because the others
 * take its options or a pointer to it. The main window then receives pointers to the Options,
 * About, taring and properties windows, and the Options window's signals are connected to its
 * slots. FormCreate runs only after those connections exist, and every window gets accessible
 * names at the end. start chooses between the minimised start-up window and an immediate
 * measurement.
 */
#include "main/ui/VastelWindows.h"

#include "gui/AccessibleNames.h"

#include "main/ui/TForm1.h"
#include "main/ui/TForm2.h"
#include "main/ui/TForm4.h"
#include "main/ui/TForm5.h"
#include "main/ui/TForm6.h"
#include "main/ui/TStartUp7.h"

namespace zr90 {

VastelWindows::VastelWindows(const VastelContext& context) {
    // The start-up window comes first in the program, but what it shows is read by the main
    // window; the main window is therefore built first and the start-up window shown last.
    main_ = std::make_unique<TForm1>(context);
    startUp_ = std::make_unique<TStartUp7>(*main_);
    options_ = std::make_unique<TForm2>(main_->options(), context.presenterCopies(),
                                        *context.prompts);
    about_ = std::make_unique<TForm4>(main_.get());
    taring_ = std::make_unique<TForm5>(main_.get());
    properties_ = std::make_unique<TForm6>(main_.get());
    main_->setWindows(options_.get(), about_.get(), taring_.get(), properties_.get());

    TForm1* m = main_.get();
    TForm2* o = options_.get();
    QObject::connect(o, &TForm2::trackBarMinimumChanged, m, &TForm1::setTrackBarMinimum);
    QObject::connect(o, &TForm2::trackBarMaximumChanged, m, &TForm1::setTrackBarMaximum);
    QObject::connect(o, &TForm2::seriesLegendChanged, m, &TForm1::setSeriesLegend);
    QObject::connect(o, &TForm2::setLimitRequested, m, &TForm1::Setalimit1Click);
    QObject::connect(o, &TForm2::servicePageToggled, m, &TForm1::toggleServicePage);
    QObject::connect(o, &TForm2::closed, m, &TForm1::OptionsWindowClosed);
    // Uses the same two calls in the same order as starting a presenter from the start-up window:
    // set the program, then execute.
    QObject::connect(o, &TForm2::executeRequested, m, [m](const std::string& program) {
        m->setPresenterToStart(program);
        m->TarsilVizorCreate1Execute();
    });
    QObject::connect(properties_.get(), &TForm6::serviceChecked, m, &TForm1::FileListBox2Change);
    // Runs after all connections are made, so any signal it emits already reaches the main window.
    options_->FormCreate();
    for (QWidget* w : {static_cast<QWidget*>(main_.get()), static_cast<QWidget*>(startUp_.get()),
                       static_cast<QWidget*>(options_.get()), static_cast<QWidget*>(about_.get()),
                       static_cast<QWidget*>(taring_.get()),
                       static_cast<QWidget*>(properties_.get())})
        nameControlsForAccessibility(w);
}

VastelWindows::~VastelWindows() {
    // Windows that point at the main window go first.
    properties_.reset();
    taring_.reset();
    about_.reset();
    options_.reset();
    startUp_.reset();
    main_.reset();
}

void VastelWindows::start(bool measure) {
    // measureAtLaunch shows the main window directly and leaves the start-up window hidden.
    if (measure)
        startUp_->measureAtLaunch();
    else
        startUp_->showMinimized();
}

} // namespace zr90
