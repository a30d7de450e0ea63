/*
 * Emulates USB measurement devices in a umockdev testbed. Each device gets a usbfs node served by
 * an ioctl handler, plus a udev and sysfs description carrying its descriptors, so libusb in a
 * process under the umockdev preload finds and opens it. Under the fixture mutex, the handler
 * answers configuration, interface claim and release, and bulk URB submit, reap and discard. It
 * streams emulatedFrame bytes on the IN endpoint once the interface is claimed and takes OUT
 * transfers as set-up records. Every request updates the device's UsbDeviceLog and wakes waitFor,
 * through which a test watches the device from its own thread. Per-device faults make it stall,
 * stay silent, pad with NUL, refuse, or vanish.
 */
#include "support/usb/UsbDeviceFixture.h"

#include "support/usb/EmulatedFrames.h"

#include <umockdev.h>

#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace zr90::test {

namespace {

// Both addresses must match the endpoint descriptors below; submitUrb refuses any other endpoint.
constexpr unsigned char kInEndpoint = 0x85;
constexpr unsigned char kOutEndpoint = 0x06;
// Set by environmentForChild and ensurePreloaded; preloadActive looks only for the name without
// its version suffix.
constexpr const char* kPreloadLibrary = "libumockdev-preload.so.0";

// The descriptors a full-speed device reports: device (USB 2.0, 64-byte control packets, the ids
// at offset 8, little-endian), configuration 1 (32 bytes in all, bus-powered), interface 0 with
// two vendor-specific bulk endpoints of 64-byte packets.
std::string descriptorsHex(std::uint16_t vendor, std::uint16_t product) {
    // The formatted device descriptor is exactly 36 hex characters, so 37 leaves room for the
    // terminating NUL; vendor and product are written low byte first.
    char device[37];
    std::snprintf(device, sizeof device, "1201000200000040%02x%02x%02x%02x000100000001",
                  vendor & 0xFF, vendor >> 8, product & 0xFF, product >> 8);
    std::string hex = device;
    hex += "090220000101008032"; // configuration 1
    hex += "0904000002ff000000"; // interface 0
    hex += "07058502400000";     // bulk IN 0x85
    hex += "07050602400000";     // bulk OUT 0x06
    return hex;
}

// One submitted transfer. It holds references to the client and to the resolved urb and buffer
// data, so the answer can be written when the client reaps later; releaseUrb drops all three.
struct Urb {
    UMockdevIoctlClient* client = nullptr;
    UMockdevIoctlData* urb = nullptr;    // the client's struct usbdevfs_urb
    UMockdevIoctlData* buffer = nullptr; // its data buffer
    unsigned char endpoint = 0;
    bool discarded = false;
    bool done = false; // an OUT transfer is done as soon as it is taken
    // The status an OUT transfer reports at reap: 0, or -EPIPE when stallSetup is set.
    int status = 0;
};

} // namespace

// State of one emulated device, used by its ioctl callbacks on the testbed's worker thread and by
// the test's calls; both sides take owner->mutex around it.
struct EmulatedUsbDevice {
    UsbDeviceFixture::Impl* owner = nullptr;
    int index = 0;
    // index + 2; it gives the bus device number and the node name.
    int address = 0;
    std::string devnode;
    UMockdevIoctlBase* handler = nullptr;

    UsbDeviceFaults faults;
    UsbDeviceLog log;
    bool streaming = false;
    // Frames to stream after a set-up record, from its samples field; 0 streams without end.
    int samples = 0;
    std::string pending;                        // frame bytes made but not yet sent
    std::list<Urb> urbs;                        // submitted and not yet reaped, in submission order
    std::set<UMockdevIoctlClient*> openClients; // referenced until seen closed
};

struct UsbDeviceFixture::Impl {
    UMockdevTestbed* testbed = nullptr;
    std::string rootDir;
    mutable std::mutex mutex;
    mutable std::condition_variable changed; // any device's log
    std::list<EmulatedUsbDevice> devices;    // stable addresses: the handlers hold pointers

    // Linear search by index; the out_of_range for an unknown index passes through the public
    // accessors to the caller.
    EmulatedUsbDevice& device(int index) {
        auto it = std::find_if(devices.begin(), devices.end(),
                               [&](const EmulatedUsbDevice& d) { return d.index == index; });
        if (it == devices.end())
            throw std::out_of_range("no emulated USB device " + std::to_string(index));
        return *it;
    }
};

namespace {

// g_clear_object unrefs each pointer and sets it to null, so a second call on the same Urb does
// nothing.
void releaseUrb(Urb& u) {
    g_clear_object(&u.buffer);
    g_clear_object(&u.urb);
    g_clear_object(&u.client);
}

// Fills up to `room` bytes of the next IN transfer; 0 when the device has nothing to send.
std::size_t produce(EmulatedUsbDevice& d, unsigned char* out, std::size_t room) {
    // No data before a claim, after a release or while silent; reapUrb then leaves the IN transfer
    // pending.
    if (!d.streaming || d.faults.silent)
        return 0;
    // kTransferSize caps a transfer even when the client's buffer is larger.
    const std::size_t want = std::min<std::size_t>(room, UsbDeviceFixture::kTransferSize);
    // Whole frames are made until at least want bytes wait or the sample count is reached; the
    // rest stays for the next transfer. Example: 3 channels give 15-byte frames, and want 64 makes
    // 5 frames (75 bytes): 64 are sent and 11 kept.
    while (d.pending.size() < want && (d.samples == 0 || d.log.framesSent < d.samples))
        d.pending += emulatedFrame(d.log.framesSent++, d.log.channels);
    if (d.faults.padWithNul) {
        const std::size_t frame = 4 * static_cast<std::size_t>(d.log.channels) + 3;
        // Only whole frames go out, followed by NULs up to want. Example: frame 15 and want 64
        // send 60 frame bytes and 4 NULs, and report 64. When want is below one frame, the min
        // below still cuts at want.
        const std::size_t whole = std::max<std::size_t>(want / frame, 1) * frame;
        // Near the end of a sample count, pending can hold less than whole, and only those bytes
        // are sent before the NULs.
        const std::size_t n = std::min({whole, want, d.pending.size()});
        if (n == 0)
            return 0;
        std::memcpy(out, d.pending.data(), n);
        std::memset(out + n, 0, want - n);
        d.pending.erase(0, n);
        return want;
    }
    const std::size_t n = std::min(want, d.pending.size());
    std::memcpy(out, d.pending.data(), n);
    d.pending.erase(0, n);
    return n;
}

void takeSetupRecord(EmulatedUsbDevice& d, const unsigned char* data, std::size_t length) {
    std::string bytes(reinterpret_cast<const char*>(data), length);
    d.log.outTransfers.push_back(bytes);
    // Passing c_str() ends the record at its first NUL byte. An unparsable record keeps the
    // channel count and sample count as they were, but still restarts the stream below.
    if (const auto fields = parseSetupFields(bytes.c_str())) {
        d.log.channels = fields->channels;
        d.samples = fields->samples;
    }
    // Every OUT transfer restarts the stream at sample 0 and drops bytes not yet sent.
    d.log.framesSent = 0;
    d.pending.clear();
}

bool vanished(const EmulatedUsbDevice& d) {
    // A negative setting disables this. At 2, once two IN transfers have been reaped with data,
    // every later IN submit fails with ENODEV.
    return d.faults.vanishAfterTransfers >= 0 && d.log.inTransfers >= d.faults.vanishAfterTransfers;
}

void submitUrb(EmulatedUsbDevice& d, UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
    // Reads the caller's usbdevfs_urb; if its memory cannot be resolved, the request fails with
    // EFAULT.
    UMockdevIoctlData* urbData = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    if (!urbData) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
    const bool in = urb->endpoint == kInEndpoint;
    // Only bulk transfers on the two known endpoints with a non-negative length pass; any other
    // endpoint is logged and refused with ENOENT.
    if (urb->type != USBDEVFS_URB_TYPE_BULK || (!in && urb->endpoint != kOutEndpoint) ||
        urb->buffer_length < 0) {
        d.log.unexpectedEndpoints.push_back(urb->endpoint);
        g_object_unref(urbData);
        umockdev_ioctl_client_complete(client, -1, ENOENT);
        return;
    }
    if (in && vanished(d)) {
        g_object_unref(urbData);
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return;
    }
    // Resolves the urb's buffer pointer for buffer_length bytes, so produce can later fill
    // buffer->data for this transfer.
    UMockdevIoctlData* buffer =
        umockdev_ioctl_data_resolve(urbData, G_STRUCT_OFFSET(usbdevfs_urb, buffer),
                                    static_cast<gsize>(urb->buffer_length), nullptr);
    if (!buffer) {
        g_object_unref(urbData);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    Urb u;
    // An extra reference keeps the client alive while the transfer waits for a reap; releaseUrb or
    // the destructor drops it.
    u.client = G_TYPE_CHECK_INSTANCE_CAST(g_object_ref(client), UMOCKDEV_TYPE_IOCTL_CLIENT,
                                          UMockdevIoctlClient);
    u.urb = urbData;
    u.buffer = buffer;
    u.endpoint = urb->endpoint;
    // OUT transfers finish at submit, either stalled or taken as a set-up record; IN transfers
    // wait until a reap finds data for them.
    if (!in) {
        u.done = true;
        if (d.faults.stallSetup) {
            u.status = -EPIPE;
            urb->actual_length = 0;
        } else {
            takeSetupRecord(d, buffer->data, static_cast<std::size_t>(urb->buffer_length));
            urb->actual_length = urb->buffer_length;
        }
    }
    d.urbs.push_back(u);
    // The submit itself succeeds; stalls and data only show when the transfer is reaped.
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Hands the client the first of its transfers that is finished, as the kernel does on a reap.
void reapUrb(EmulatedUsbDevice& d, UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
    // Transfers are scanned in submission order, and an IN transfer without data is skipped, so a
    // finished transfer behind it can be reaped first.
    for (auto it = d.urbs.begin(); it != d.urbs.end(); ++it) {
        if (it->client != client)
            continue;
        auto* urb = reinterpret_cast<usbdevfs_urb*>(it->urb->data);
        if (it->discarded) {
            urb->status = -ENOENT;
            urb->actual_length = 0;
        } else if (it->done) {
            urb->status = it->status;
        } else {
            const std::size_t n = produce(d, it->buffer->data, it->buffer->data_len);
            if (n == 0)
                continue;
            ++d.log.inTransfers;
            urb->status = 0;
            urb->actual_length = static_cast<int>(n);
        }
        // arg points to the caller's pointer slot; set_ptr stores the urb there, which tells the
        // caller which of its transfers finished.
        UMockdevIoctlData* slot = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
        if (!slot) {
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
        umockdev_ioctl_data_set_ptr(slot, 0, it->urb);
        umockdev_ioctl_client_complete(client, 0, 0);
        g_object_unref(slot);
        // After completion the fixture's references go and the transfer leaves the list, so it is
        // reaped only once.
        releaseUrb(*it);
        d.urbs.erase(it);
        return;
    }
    // EAGAIN when none of this client's transfers is ready, as for a non-blocking reap with
    // nothing finished.
    umockdev_ioctl_client_complete(client, -1, EAGAIN);
}

void discardUrb(EmulatedUsbDevice& d, UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
    gulong address = 0;
    // The argument of a discard is the urb's address itself, compared below with each urb's
    // client_addr.
    std::memcpy(&address, arg->data, sizeof address);
    for (auto& u : d.urbs) {
        // Only pending IN transfers can be discarded, since OUT ones are done at submit; the
        // discarded one is later reaped with -ENOENT.
        if (u.client == client && u.urb->client_addr == address && !u.done && !u.discarded) {
            u.discarded = true;
            umockdev_ioctl_client_complete(client, 0, 0);
            return;
        }
    }
    umockdev_ioctl_client_complete(client, -1, EINVAL);
}

// Reads the int-sized argument a pointer argument points to.
bool intArgument(UMockdevIoctlData* arg, unsigned& value) {
    UMockdevIoctlData* data = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned), nullptr);
    if (!data)
        return false;
    std::memcpy(&value, data->data, sizeof value);
    g_object_unref(data);
    return true;
}

gboolean onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
    auto& d = *static_cast<EmulatedUsbDevice*>(user);
    // The lock serializes callbacks with the test's calls; the notify_all at the end wakes waitFor
    // after every request, failed ones included.
    std::lock_guard lock(d.owner->mutex);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    unsigned value = 0;

    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        UMockdevIoctlData* caps = umockdev_ioctl_data_resolve(arg, 0, sizeof(guint32), nullptr);
        if (!caps) {
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            break;
        }
        const guint32 bits = USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                             USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
        std::memcpy(caps->data, &bits, sizeof bits);
        umockdev_ioctl_client_complete(client, 0, 0);
        g_object_unref(caps);
        break;
    }
    case USBDEVFS_SETCONFIGURATION:
        if (!intArgument(arg, value)) {
            umockdev_ioctl_client_complete(client, -1, EFAULT);
        } else if (d.faults.refuseConfiguration || value != 1) {
            umockdev_ioctl_client_complete(client, -1,
                                           d.faults.refuseConfiguration ? EPIPE : EINVAL);
        } else {
            d.log.configurations.push_back(static_cast<int>(value));
            umockdev_ioctl_client_complete(client, 0, 0);
        }
        break;
    case USBDEVFS_CLAIMINTERFACE:
        if (!intArgument(arg, value)) {
            umockdev_ioctl_client_complete(client, -1, EFAULT);
        } else if (d.faults.refuseClaim || value != 0) {
            // Only interface 0 can be claimed: refuseClaim fails with EBUSY, any other interface
            // with ENOENT.
            umockdev_ioctl_client_complete(client, -1, d.faults.refuseClaim ? EBUSY : ENOENT);
        } else {
            d.log.claims.push_back(value);
            // A claim starts the stream afresh from sample 0 with nothing pending.
            d.streaming = true;
            d.log.framesSent = 0;
            d.pending.clear();
            umockdev_ioctl_client_complete(client, 0, 0);
        }
        break;
    case USBDEVFS_RELEASEINTERFACE:
        if (!intArgument(arg, value)) {
            umockdev_ioctl_client_complete(client, -1, EFAULT);
        } else {
            d.log.releases.push_back(value);
            // Release only stops the stream; the frame counter and pending bytes stay until the
            // next claim or set-up record.
            d.streaming = false;
            umockdev_ioctl_client_complete(client, 0, 0);
        }
        break;
    case USBDEVFS_SUBMITURB:
        submitUrb(d, client, arg);
        break;
    case USBDEVFS_REAPURB: // never waits here: libusb only asks after a poll anyway
    case USBDEVFS_REAPURBNDELAY:
        reapUrb(d, client, arg);
        break;
    case USBDEVFS_DISCARDURB:
        discardUrb(d, client, arg);
        break;
    default:
        // Unknown requests are logged and answered with ENOTTY.
        d.log.unknownRequests.push_back(request);
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        break;
    }
    d.owner->changed.notify_all();
    return TRUE;
}

// A closed device node takes its unreaped transfers with it. umockdev raises no signal for a
// client that went away (client-vanished is never emitted, and the stream's "closed" is not
// notified), so the clients are looked at whenever the log is.
void sweepClosedClients(EmulatedUsbDevice& d) {
    for (auto client = d.openClients.begin(); client != d.openClients.end();) {
        if (umockdev_ioctl_client_get_connected(*client)) {
            ++client;
            continue;
        }
        // Each disconnected client counts once as a close and takes all its unreaped transfers
        // with it.
        ++d.log.closes;
        for (auto it = d.urbs.begin(); it != d.urbs.end();) {
            if (it->client == *client) {
                releaseUrb(*it);
                it = d.urbs.erase(it);
            } else {
                ++it;
            }
        }
        // Drops the reference taken in onConnected, after its transfers are released.
        g_object_unref(*client);
        client = d.openClients.erase(client);
    }
}

void onConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
    auto& d = *static_cast<EmulatedUsbDevice*>(user);
    std::lock_guard lock(d.owner->mutex);
    // Sweeping first counts the closes of earlier clients before this open is logged.
    sweepClosedClients(d);
    // The set keeps its own reference until a sweep sees the client disconnected.
    d.openClients.insert(G_TYPE_CHECK_INSTANCE_CAST(
        g_object_ref(client), UMOCKDEV_TYPE_IOCTL_CLIENT, UMockdevIoctlClient));
    ++d.log.opens;
    d.owner->changed.notify_all();
}

} // namespace

UsbDeviceFixture::UsbDeviceFixture(int devices) : impl_(std::make_unique<Impl>()) {
    impl_->testbed = umockdev_testbed_new();
    if (!impl_->testbed)
        throw std::runtime_error("umockdev testbed could not be created");
    gchar* root = umockdev_testbed_get_root_dir(impl_->testbed);
    // A null root directory leaves rootDir empty; the GLib string is copied before it is freed.
    impl_->rootDir = root ? root : "";
    g_free(root);
    for (int i = 0; i < devices; ++i)
        addDevice();
}

UsbDeviceFixture::~UsbDeviceFixture() {
    // The testbed's worker thread answers the requests; it ends with the testbed.
    g_clear_object(&impl_->testbed);
    for (auto& d : impl_->devices) {
        for (auto& u : d.urbs)
            releaseUrb(u);
        d.urbs.clear();
        for (auto* client : d.openClients)
            g_object_unref(client);
        d.openClients.clear();
        g_clear_object(&d.handler);
    }
}

int UsbDeviceFixture::addDevice(std::uint16_t vendor, std::uint16_t product) {
    EmulatedUsbDevice* d = nullptr;
    {
        std::lock_guard lock(impl_->mutex);
        // Indexes count up from 0 in adding order: index 0 gets address 2 and node
        // /dev/bus/usb/001/002.
        const int index = static_cast<int>(impl_->devices.size());
        d = &impl_->devices.emplace_back();
        d->owner = impl_.get();
        d->index = index;
        d->address = index + 2;
        char node[32];
        std::snprintf(node, sizeof node, "/dev/bus/usb/001/%03d", d->address);
        d->devnode = node;
    }
    // The handler is set up outside the lock; its callbacks get d, which stays valid because
    // std::list never moves its elements.
    d->handler = umockdev_ioctl_base_new();
    g_signal_connect(d->handler, "handle-ioctl", G_CALLBACK(onIoctl), d);
    g_signal_connect(d->handler, "client-connected", G_CALLBACK(onConnected), d);

    // The handler goes in before the device appears, so that nobody finds a device whose
    // requests are not answered yet.
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(impl_->testbed, d->devnode.c_str(), d->handler, &error)) {
        std::string text = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("umockdev: attaching " + d->devnode + " failed: " + text);
    }

    // ids holds "vvvv pppp" in 9 characters plus NUL, split below at offsets 0 and 5: vendor
    // 0x1234 and product 0xabcd give "1234 abcd".
    char ids[10];
    std::snprintf(ids, sizeof ids, "%04x %04x", vendor, product);
    char number[4];
    std::snprintf(number, sizeof number, "%03d", d->address);
    // udev properties (E:), sysfs attributes (A:, values end in a newline, written "\n") and the
    // binary descriptors (H:); the N: line makes the device node that libusb opens.
    std::string description;
    const auto line = [&description](const std::string& text) { description += text + "\n"; };
    // The port in the sysfs path is address − 1, so index 0 appears as /devices/usb1/1-1.
    line("P: /devices/usb1/1-" + std::to_string(d->address - 1));
    line(std::string("N: bus/usb/001/") + number);
    line("E: SUBSYSTEM=usb");
    line("E: DEVTYPE=usb_device");
    line("E: DRIVER=usb");
    line("E: DEVNAME=" + d->devnode);
    line("E: BUSNUM=001");
    line(std::string("E: DEVNUM=") + number);
    line("A: busnum=1\\n");
    line("A: devnum=" + std::to_string(d->address) + "\\n");
    line("A: idVendor=" + std::string(ids, 4) + "\\n");
    line("A: idProduct=" + std::string(ids + 5, 4) + "\\n");
    line("A: bConfigurationValue=1\\n");
    line("A: bNumConfigurations=1\\n");
    line("A: speed=12\\n");
    line("H: descriptors=" + descriptorsHex(vendor, product));
    if (!umockdev_testbed_add_from_string(impl_->testbed, description.c_str(), &error)) {
        std::string text = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("umockdev: adding " + d->devnode + " failed: " + text);
    }
    // The index, not the address, is what the other accessors take.
    return d->index;
}

int UsbDeviceFixture::deviceCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->devices.size());
}

int UsbDeviceFixture::deviceAddress(int device) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->device(device).address;
}

std::string UsbDeviceFixture::devnode(int device) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->device(device).devnode;
}

void UsbDeviceFixture::setFaults(int device, const UsbDeviceFaults& faults) {
    std::lock_guard lock(impl_->mutex);
    impl_->device(device).faults = faults;
}

// Sweeps first so that closes show in the log; the caller gets a copy taken under the lock.
UsbDeviceLog UsbDeviceFixture::log(int device) const {
    std::lock_guard lock(impl_->mutex);
    auto& d = impl_->device(device);
    sweepClosedClients(d);
    return d.log;
}

// condition runs under the fixture lock. At the deadline the log is returned whether or not the
// condition holds, so the caller must check it again.
UsbDeviceLog UsbDeviceFixture::waitFor(int device,
                                       const std::function<bool(const UsbDeviceLog&)>& condition,
                                       std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    auto& d = impl_->device(device);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Closes are only seen by looking, so the wait looks again every few milliseconds.
    while (true) {
        sweepClosedClients(d);
        if (condition(d.log) || std::chrono::steady_clock::now() >= deadline)
            return d.log;
        // Wakes on any device's notify or after 5 ms, whichever comes first.
        impl_->changed.wait_for(lock, std::chrono::milliseconds(5));
    }
}

// A child given these variables sees this testbed through UMOCKDEV_DIR; LD_PRELOAD names only the
// preload library, without the current value.
std::vector<std::pair<std::string, std::string>> UsbDeviceFixture::environmentForChild() const {
    std::vector<std::pair<std::string, std::string>> env;
    env.emplace_back("UMOCKDEV_DIR", impl_->rootDir);
    env.emplace_back("LD_PRELOAD", kPreloadLibrary);
#if defined(__SANITIZE_ADDRESS__)
    // The preload library comes before the sanitizer runtime, which it would refuse.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Existing sanitizer options are kept, and the link-order flag is appended after a colon.
    std::string value = options && *options ? std::string(options) + ":" : std::string();
    env.emplace_back("ASAN_OPTIONS", value + "verify_asan_link_order=0");
#endif
    return env;
}

bool UsbDeviceFixture::preloadActive() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "libumockdev-preload") != nullptr;
}

void UsbDeviceFixture::ensurePreloaded(char** argv) {
    // The marker stops a second restart when the preload did not take effect after the first.
    if (preloadActive() || std::getenv("ZR90_UMOCKDEV_RESTARTED"))
        return;
    const char* preload = std::getenv("LD_PRELOAD");
    std::string value = kPreloadLibrary;
    // The umockdev library goes first, and any earlier preloads follow it.
    if (preload && *preload)
        value += std::string(":") + preload;
    ::setenv("LD_PRELOAD", value.c_str(), 1);
    ::setenv("ZR90_UMOCKDEV_RESTARTED", "1", 1);
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string asan = options && *options ? std::string(options) + ":" : std::string();
    ::setenv("ASAN_OPTIONS", (asan + "verify_asan_link_order=0").c_str(), 1);
#endif
    ::execv("/proc/self/exe", argv);
    std::perror("restarting under the umockdev preload");
}

} // namespace zr90::test
