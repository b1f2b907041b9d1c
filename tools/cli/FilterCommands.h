#pragma once

class CliRegistry;

// Filter text commands: "import-filters" fits a filter list (as measuring
// programs write it) to one page of a mode file and writes the result to a
// new mode file with a summary of what was set; "export-filters" prints a
// page's bands and filters in the same text.
void RegisterFilterCommands(CliRegistry &registry);
