/*
 * Builds the objects that live for the whole program in dependency order: the model with its
 * defaults, the link over it and the transfer host, then the offline work and the transports over
 * the link, the library folder, and last the services bundle the windows receive.
 */
#include "console/ConsoleObjects.h"

#include "console/OfflineWork.h"
#include "console/TransportSwitch.h"
#include "controls/SkinSet.h"
#include "link/DeviceLink.h"
#include "model/ParamModel.h"

ConsoleObjects::ConsoleObjects(const ConsoleEnvironment &environment)
    : environment_(environment), model_(std::make_unique<ParamModel>()) {
    model_->BuildDefaults();
    device_ =
        std::make_unique<DeviceLink>(environment_.clock, environment_.messages, *model_, host_);
    offline_ = std::make_unique<OfflineWork>(*model_, *device_, environment_.messages,
                                             environment_.dialogs, host_, environment_.programDir);
    transports_ = std::make_unique<TransportSwitch>(
        environment_.settings, device_->Link(), environment_.clock, environment_.messages,
        environment_.usbBackend, environment_.canOpenSocket);
    library_ = ModeLibraryFolder::Prepare(environment_.programDir, environment_.userDataDir);
    services_ = std::make_unique<ConsoleServices>(
        ConsoleServices{*model_, LoadSkins(), *device_, environment_.clock, environment_.messages,
                        environment_.dialogs, environment_.settings, library_.Path()});
}

ConsoleObjects::~ConsoleObjects() {
    // The transports feed the link: they go first.
    transports_.reset();
    // Detaching unblocks any widget the host still blocks and leaves it with no window before the
    // link and the model are destroyed.
    host_.Detach();
}
