#pragma once

#include <QString>

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in a child process, so that what it changes about the process
// (its user, its limits) stays there, and returns what it answered. With
// `seconds`, the child is killed after that long, so that work that blocks or
// reads without end fails the test instead of hanging it.
inline QString inChild(const std::function<QString()> &work, int seconds = 0)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("<no pipe>");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (seconds > 0)
            ::alarm(unsigned(seconds));
        const QByteArray answer = work().toUtf8();
        const bool written = ::write(fds[1], answer.constData(), size_t(answer.size())) == answer.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return QStringLiteral("<killed by signal %1>").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("<child failed>");
    return QString::fromUtf8(answer);
}

// Runs `work` in a child process without root's rights: root reads and
// writes any file, so a permission case proves something only without them.
inline QString inUnprivilegedChild(const std::function<QString()> &work)
{
    return inChild([&] {
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0
                || ::setuid(nobody->pw_uid) != 0)
                return QStringLiteral("<still root>");
        }
        return work();
    });
}
