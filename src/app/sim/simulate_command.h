#pragma once

// `sanguo-td simulate ...`: plays whole levels headless with bot strategies and reports how
// often each wins. argv[0] is "simulate". Returns the exit code.
int RunSimulate(int argc, char** argv);
