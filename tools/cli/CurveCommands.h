#pragma once

class CliRegistry;

// Curve commands: "curve" prints a page's curves as CSV, "plot" renders the
// page's plot to a PNG image, both from a mode file.
void RegisterCurveCommands(CliRegistry &registry);
