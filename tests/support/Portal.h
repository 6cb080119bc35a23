#pragma once

#include "support/WebServers.h"

/// The stand-in portal, on a port of its own. A fixture whose device is to use it inherits from a struct that
/// holds it, so that it is up before the device is made from DeviceIni().
class Portal : public ServerProgram {
public:
    Portal() { Launch(); }

    /// After Stop it comes back on the same port, with no requests yet.
    void Launch();

    /// "http://127.0.0.1:port".
    std::string Origin() const { return "http://" + Address(); }
    std::u16string Url(std::string_view path) const;

    /// The text of a device.ini that makes this every one of the portal's servers.
    std::string DeviceIni() const;

    /// "POST /parse/ 200" for each request so far, without the parameters that identify the device. A request
    /// is in it before its answer is sent.
    std::vector<std::string> Requests() const;
};
