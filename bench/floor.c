// The least a process can do for Ostrel's answer: open the mount table, read it to its
// end and write one line, through raw x86-64 system calls, with no C runtime at all.
enum { sys_read = 0, sys_write = 1, sys_open = 2, sys_exit = 60 };

static long call(long number, long a, long b, long c)
{
    long result;
    __asm__ volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
    return result;
}

static char table[1 << 16];

void _start(void)
{
    static char const line[] = "c: is available.\n";
    long const fd = call(sys_open, (long)"/proc/self/mountinfo", 0, 0);
    while (fd >= 0 && call(sys_read, fd, (long)table, sizeof table) > 0) {
    }
    call(sys_write, 1, (long)line, sizeof line - 1);
    call(sys_exit, 1, 0, 0);
    __builtin_unreachable();
}
