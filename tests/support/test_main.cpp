/*
 * Single entry point that hands the command line to the test registry.
 */
#include "support/test_registry.h"

int main(int argc, char* argv[])
{
    return RunRegisteredTest(argc, argv);
}
