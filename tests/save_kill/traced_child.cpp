/*
 * Runs a function in a forked child under ptrace and can kill it after a chosen system call of a
 * file save, or make that call fail. The parent resumes the child from one system call stop to the
 * next, waits for the open that begins the wanted save, and numbers the calls from there until the
 * save's closing steps. The outcome, the call names and the count of marker opens come back in one
 * result. Register names and call numbers tie it to Linux on x86-64.
 */
#include "traced_child.h"

#include <csignal>
#include <cstring>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

// The names are more than labels: RunTraced compares "fsync", "fdatasync", "close" and the renames
// to find the end of a save, so those strings must match there.
std::string CallName(long nr) {
    switch (nr) {
        case SYS_open:
            return "open";
        case SYS_openat:
            return "openat";
        case SYS_write:
            return "write";
        case SYS_pwrite64:
            return "pwrite64";
        case SYS_writev:
            return "writev";
        case SYS_fsync:
            return "fsync";
        case SYS_fdatasync:
            return "fdatasync";
        case SYS_close:
            return "close";
        case SYS_rename:
            return "rename";
        case SYS_renameat:
            return "renameat";
        case SYS_renameat2:
            return "renameat2";
        case SYS_unlink:
            return "unlink";
        case SYS_unlinkat:
            return "unlinkat";
        case SYS_read:
            return "read";
        case SYS_newfstatat:
            return "newfstatat";
        case SYS_fstat:
            return "fstat";
        case SYS_stat:
            return "stat";
        case SYS_lstat:
            return "lstat";
        case SYS_statx:
            return "statx";
        case SYS_lseek:
            return "lseek";
        case SYS_getpid:
            return "getpid";
        case SYS_futex:
            return "futex";
        case SYS_mmap:
            return "mmap";
        case SYS_munmap:
            return "munmap";
        case SYS_brk:
            return "brk";
        default:
            return "syscall " + std::to_string(nr);
    }
}

/// The NUL-ended string at `addr` in the child (at most 4 KiB).
std::string ReadChildString(pid_t pid, unsigned long long addr) {
    // Reads in pieces of 256 bytes: a 300-byte path takes two, the first without a NUL. If a read
    // fails, the part gathered so far is returned, possibly empty.
    std::string out;
    char buf[256];
    while (out.size() < 4096) {
        iovec local{buf, sizeof buf};
        iovec remote{reinterpret_cast<void*>(addr + out.size()), sizeof buf};
        const ssize_t n = process_vm_readv(pid, &local, 1, &remote, 1, 0);
        if (n <= 0) break;
        const void* end = std::memchr(buf, '\0', static_cast<std::size_t>(n));
        if (end) {
            out.append(buf, static_cast<const char*>(end) - buf);
            return out;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

bool IsRename(const std::string& n) {
    return n == "rename" || n == "renameat" || n == "renameat2";
}

}  // namespace

// The marker open itself is call 1. Exit codes 120 and 122 come from the wrapper, for a refused
// trace and an exception; otherwise the code is what `body` returned.
TraceResult RunTraced(const std::function<int()>& body, const TracePlan& plan) {
    TraceResult result;
    // Text still buffered at the fork would be copied into the child and printed a second time by
    // its own flush.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        // After this the child stops itself, which gives the parent time to set its options before
        // `body` makes any call.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(120);
        ::raise(SIGSTOP);
        int code = 121;
        // An exception must not unwind into the forked copy of the test runner.
        try {
            code = body();
        } catch (...) {
            code = 122;
        }
        // _exit skips the exit handlers and static destructors inherited from the parent, and does
        // not flush stdio either, hence the explicit flush.
        std::fflush(nullptr);
        ::_exit(code);
    }

    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        ADD_FAILURE() << "the traced child did not stop at its start";
        return result;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

    bool inCall = false;  // the next syscall stop is an exit
    // With no `after` given, the first marker open can already count.
    bool armed = plan.after.empty();
    bool counting = false;
    int counted = 0;       // calls counted so far (the current one included once entered)
    bool failing = false;  // the current call is being made to fail
    // The end of the save: a rename, then a flush, then the close after it.
    bool renamed = false, flushedAfterRename = false, saveDone = false;
    // Signal to hand to the child at the next resume, 0 for none; cleared after each resume so
    // that it is delivered once.
    int deliver = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver))) != 0)
            break;
        deliver = 0;
        if (::waitpid(pid, &status, 0) != pid) break;
        if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
            return result;
        }
        // Ended by a signal not sent from here, so `killed` is not set.
        if (WIFSIGNALED(status)) return result;
        if (!WIFSTOPPED(status)) continue;
        // PTRACE_O_TRACESYSGOOD adds 0x80 to SIGTRAP at system call stops, which tells them from a
        // real SIGTRAP.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);  // the child's own signal, passed on
            continue;
        }
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        if (!inCall) {
            inCall = true;
            const long nr = static_cast<long>(regs.orig_rax);
            // The arming open is not tested for the marker, so counting starts with a later open
            // at the earliest. The path is openat's second argument but open's first, hence rsi or
            // rdi.
            if (!armed && (nr == SYS_openat || nr == SYS_open)) {
                const std::string path = ReadChildString(pid, nr == SYS_openat ? regs.rsi : regs.rdi);
                if (path.find(plan.after) != std::string::npos) armed = true;
            } else if (!counting && (nr == SYS_openat || nr == SYS_open)) {
                const std::string path = ReadChildString(pid, nr == SYS_openat ? regs.rsi : regs.rdi);
                if (path.find(plan.marker) != std::string::npos && ++result.markerOpens == plan.occurrence) {
                    counting = true;
                    // The child is stopped at the call's entry, so the kernel has not carried out
                    // the open yet.
                    if (plan.killAfter == 0) {
                        ::kill(pid, SIGKILL);
                        ::waitpid(pid, &status, 0);
                        result.killed = true;
                        return result;
                    }
                }
            } else if (nr == SYS_openat || nr == SYS_open) {
                // Later marker opens still add to the total, though they no longer start a count.
                const std::string path = ReadChildString(pid, nr == SYS_openat ? regs.rsi : regs.rdi);
                if (path.find(plan.marker) != std::string::npos) ++result.markerOpens;
            }
            if (counting && !saveDone) {
                ++counted;
                const std::string name = CallName(nr);
                result.calls.push_back(name);
                // In openat, write, fsync, close, rename, openat, fsync, close, the flush and
                // close before the rename change nothing; the eighth call ends the save. If no
                // flush follows a rename, counting runs on to the child's end.
                if (IsRename(name)) renamed = true;
                if (renamed && (name == "fsync" || name == "fdatasync")) flushedAfterRename = true;
                if (flushedAfterRename && name == "close") saveDone = true;
                if (counted == plan.failAt) {
                    // An invalid call number makes the kernel skip the call; its result is set at exit.
                    failing = true;
                    regs.orig_rax = static_cast<unsigned long long>(-1);
                    ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
                }
            }
        } else {
            inCall = false;
            if (failing) {
                failing = false;
                // The kernel reports an error as a negative number: 5 becomes -5, which the C
                // library turns into -1 with errno 5.
                regs.rax = static_cast<unsigned long long>(-static_cast<long long>(plan.failErrno));
                ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
            }
            // At the exit stop the call has taken effect, but the child has not run on with its
            // result. Zero was handled at the entry above.
            if (counting && counted == plan.killAfter && plan.killAfter > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                result.killed = true;
                return result;
            }
        }
    }
    // Reached when resuming or waiting fails; the child is killed and reaped so that none is left
    // behind, and the result keeps what was seen so far.
    ADD_FAILURE() << "lost track of the traced child";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return result;
}

}  // namespace vesk::test
