/*
 * Hands the command line to the launcher and returns its result.
 */
#include "platform/driver/Launcher.h"

int main(int argc, char** argv) { return engine::Launcher::run(argc, argv); }
