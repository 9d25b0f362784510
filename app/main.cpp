/*
 * Runs the app through AppEntry::run; its status is the exit code.
 */
#include "app/AppEntry.h"

int main(int argc, char** argv) {
    return AppEntry::run(argc, argv);
}
