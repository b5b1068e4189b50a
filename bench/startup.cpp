// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the real program against a plain Qt Widgets window with the same controls, both run
// repeatedly on a private Xvfb. The first frame is seen from outside: the moment the program's
// top-level window, once mapped, shows the highlight yellow of the selected coefficient field. Peak
// memory is the child's maximum resident set (getrusage via wait4), taken after it has idled a while.
//
// Usage: calvenor_startup [--runs N] [--grab DIR] [PROGRAM... BASELINE]
// With more than one program (say a newer and an older build) all are run in the same interleaved
// rounds and each is compared with the baseline, the last one named; the targets apply to the first,
// and the first is also compared with each other one round by round (the median of the rounds' ratios).
// --grab saves each program's whole window at its first frame and once idle (DIR/N-first.png,
// DIR/N-idle.png, from its first run) and tells whether they are the first program's pixel for pixel.
#include "support/xsession.hpp"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;
using calvenor::test::WindowId;
using calvenor::test::XConnection;

struct Run {
    double mapMs = -1;
    double frameMs = -1;
    double cpuMs = 0;
    long peakKiB = 0;
    QImage first, idle; // the whole window, when asked for
};

double msSince(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

bool showsYellow(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFF00) return true;
    }
    return false;
}

Run runOnce(XConnection& x, const char* program, const std::vector<std::string>& env, bool grab) {
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    while (x.nextMap(0)) {
    } // forget earlier maps
    Run run;
    pid_t pid = 0;
    const auto t0 = clock_type::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) {
        std::perror(program);
        std::exit(2);
    }
    for (;;) {
        const WindowId w = x.nextMap(10000);
        if (!w) break;
        if (x.pidOf(w) != pid) continue;
        run.mapMs = msSince(t0);
        // The top band holds the coefficient fields; grabbing only it, at a modest rate, keeps the
        // single-threaded X server free for the program being measured.
        const QRect g = x.geometry(w);
        const QRect band(0, 0, g.width(), std::min(g.height(), 120));
        while (msSince(t0) < 10000) {
            if (showsYellow(x.grab(w, band))) {
                run.frameMs = msSince(t0);
                if (grab) run.first = x.grab(w);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        break;
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(500)); // idle: deferred start-up work shows in memory
    if (grab && !run.first.isNull())
        if (const std::vector<WindowId> windows = x.visibleWindows(pid); !windows.empty())
            run.idle = x.grab(windows.front());
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Summary {
    double frame, frameMin, frameMax, map, cpu, peakMB, peakMaxMB, cold;
};

Summary summarise(const std::vector<Run>& runs) {
    std::vector<double> frame, map, cpu, peak;
    for (std::size_t i = 1; i < runs.size(); ++i) { // the first run warms the caches
        frame.push_back(runs[i].frameMs);
        map.push_back(runs[i].mapMs);
        cpu.push_back(runs[i].cpuMs);
        peak.push_back(runs[i].peakKiB * 1024 / 1e6); // MB of 10^6 bytes, as the target is set
    }
    return {median(frame),
            *std::min_element(frame.begin(), frame.end()),
            *std::max_element(frame.begin(), frame.end()),
            median(map),
            median(cpu),
            median(peak),
            *std::max_element(peak.begin(), peak.end()),
            runs[0].frameMs};
}

} // namespace

int main(int argc, char** argv) {
    int runs = 21;
    QString grabDir;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(2, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc)
            grabDir = QString::fromLocal8Bit(argv[++i]);
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty()) programs = {CALVENOR_PROGRAM, CALVENOR_BASELINE};
    if (programs.size() < 2) {
        std::fprintf(stderr, "usage: %s [--runs N] [--grab DIR] [PROGRAM... BASELINE]\n", argv[0]);
        return 2;
    }
    const std::size_t n = programs.size(), base = n - 1;

    calvenor::test::PrivateXServer server;
    if (!server.running()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    XConnection x(server.display());
    x.watchMaps();
    // The pointer rests in a corner, outside the windows: a hover under it would race the first frame.
    const QSize screen = x.screenSize();
    calvenor::test::xdotool(server.display(),
                            {QStringLiteral("mousemove"), QString::number(screen.width() - 1),
                             QString::number(screen.height() - 1)});
    QTemporaryDir runtime;

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) &&
            std::strncmp(*e, "XDG_RUNTIME_DIR=", 16))
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + server.display().toStdString());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_RUNTIME_DIR=" + runtime.path().toStdString());

    std::vector<std::vector<Run>> results(n);
    for (int i = 0; i < runs; ++i)
        for (std::size_t p = 0; p < n; ++p) { // interleaved, so all see the same machine
            const Run r = runOnce(x, programs[p], env, i == 0 && !grabDir.isEmpty());
            if (r.frameMs < 0) {
                std::fprintf(stderr, "%s showed no first frame\n", programs[p]);
                return 1;
            }
            results[p].push_back(r);
        }

    std::vector<Summary> s;
    std::vector<std::string> names;
    for (std::size_t p = 0; p < n; ++p) {
        s.push_back(summarise(results[p]));
        names.push_back(n == 2 ? (p == base ? "baseline" : "calvenor") : std::to_string(p + 1));
    }
    std::printf("%d runs each on %s (first run of each left out of the figures)\n\n", runs,
                qPrintable(server.display()));
    if (n > 2)
        for (std::size_t p = 0; p < n; ++p)
            std::printf("%s: %s%s\n", names[p].c_str(), programs[p], p == base ? " (baseline)" : "");
    std::printf("%-9s %10s %8s %8s %9s %9s %9s %9s %9s %9s\n", "program", "frame med", "min", "max", "cold",
                "map med", "cpu med", "peak med", "peak max", "frame/base");
    for (std::size_t p = 0; p < n; ++p)
        std::printf("%-9s %8.1fms %6.1fms %6.1fms %7.1fms %7.1fms %7.1fms %7.1fMB %7.1fMB %9.2fx\n",
                    names[p].c_str(), s[p].frame, s[p].frameMin, s[p].frameMax, s[p].cold, s[p].map, s[p].cpu,
                    s[p].peakMB, s[p].peakMaxMB, s[p].frame / s[base].frame);

    // Round by round against the first program: each ratio sees the machine as both runs saw it.
    for (std::size_t p = 1; p < base; ++p) {
        std::vector<double> frame, cpu;
        for (std::size_t i = 1; i < results[0].size(); ++i) {
            frame.push_back(results[0][i].frameMs / results[p][i].frameMs);
            cpu.push_back(results[0][i].cpuMs / results[p][i].cpuMs);
        }
        std::printf("%s against %s: frame %.3fx, cpu %.3fx (medians of the rounds' ratios)\n",
                    names[0].c_str(), names[p].c_str(), median(frame), median(cpu));
    }
    if (!grabDir.isEmpty()) {
        const auto differing = [](const QImage& a, const QImage& b) {
            if (a.size() != b.size()) return -1L;
            long n = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
            return n;
        };
        for (std::size_t p = 0; p < base; ++p) {
            const Run& r = results[p][0];
            const QString stem = QStringLiteral("%1/%2-").arg(grabDir).arg(p + 1);
            r.first.save(stem + QStringLiteral("first.png"));
            r.idle.save(stem + QStringLiteral("idle.png"));
            if (p == 0) continue;
            const Run& r0 = results[0][0];
            std::printf("%s against %s: first frame %ld, idle %ld pixels differ (-1: other size)\n",
                        names[p].c_str(), names[0].c_str(), differing(r.first, r0.first),
                        differing(r.idle, r0.idle));
        }
    }

    const double ratio = s[0].frame / s[base].frame;
    const bool frameOk = s[0].frame <= 100, memoryOk = s[0].peakMaxMB < 40, ratioOk = ratio <= 1.5;
    std::printf("\nfirst frame %.1f ms (target 100 ms): %s\n", s[0].frame, frameOk ? "met" : "MISSED");
    std::printf("peak memory %.1f MB (target under 40 MB): %s\n", s[0].peakMaxMB,
                memoryOk ? "met" : "MISSED");
    std::printf("against the baseline %.2fx (target at most 1.5x): %s\n", ratio, ratioOk ? "met" : "MISSED");
    return 0;
}
