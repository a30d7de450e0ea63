#include "main/project/InstanceSettings.h"

namespace zr90 {

InstanceSettings InstanceSettings::acquire() {
    InstanceSettings result;
    auto attached = createSettingsBlock();
    result.messages_ = std::move(attached.messages);
    if (attached.ok())
        result.block_ = std::move(attached.block);
    return result;
}

} // namespace zr90
