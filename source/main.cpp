/*
 * Runs ostrel with the platform's drive query, writing to stdout.
 */
#include "command.hpp"
#include "drives.hpp"

int main(int argc, char** argv)
{
    return ostrel(argc, argv, query_drives, stdout);
}
