// The USB tests talk to emulated devices through libusb, which needs the umockdev preload
// library in this process: the program starts itself again with it when it is missing.
#include "support/usb/UsbDeviceFixture.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    zr90::test::UsbDeviceFixture::ensurePreloaded(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
