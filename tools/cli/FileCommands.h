#pragma once

class CliRegistry;

// Mode file commands: "defaults" writes the default store as a mode file,
// "dump" prints a mode file as JSON.
void RegisterFileCommands(CliRegistry &registry);
