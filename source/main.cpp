#include <stdio.h>

#include "command.hpp"

int main(int argc, char** argv)
{
    return ostrel(argc, argv, query_drives, stdout);
}
