// Counting the icons of every program file in a folder, as the icon search
// does, beside the loop a user would otherwise write around icoutils'
// wrestool (one process per file). The folder holds 500 PE programs and
// libraries of a few hundred KB each, mostly code, and 20 NE icon libraries,
// all built by the tests' fixture builder; both sides must find the icon
// count the builder put into each file. Wall time is the measure.
//
// Then one program of 131070 icon groups in a megabyte, opened in the icon
// window (the open dialog answered by a stand-in) beside wrestool listing
// the same file's icon groups; both must find every group.
#include "formats/iconextract.h"
#include "formats/iconread.h"
#include "icons/ShowIcon.h"
#include "icons/iconsearch.h"
#include "support/iconfixtures.h"
#include "support/scripted.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int ProgramFiles = 500;
constexpr int IconLibraries = 20;

struct Folder {
    QTemporaryDir dir;
    QHash<QString, int> expected; // file name -> icon groups
    qint64 totalBytes = 0;

    Folder()
    {
        std::uint32_t random = 7;
        const auto next = [&random](std::uint32_t range) {
            random = random * 1664525u + 1013904223u;
            return (random >> 8) % range;
        };
        const QList<testing::IconGroup> shapes = {
            {{16, 4, 0xFF000080}, {32, 4, 0xFF800000}},
            {{16, 8, 0xFF008000}, {32, 8, 0xFFFF0000}, {48, 32, 0xFF00FF00}},
            {{32, 32, 0xFF123456}, {256, 32, 0xFF654321, true}},
            {{32, 1, 0xFFFFFFFF}}};
        for (int i = 0; i < ProgramFiles + IconLibraries; ++i) {
            QList<testing::IconGroup> groups;
            const int count = static_cast<int>(next(9)); // some files hold none
            for (int g = 0; g < count; ++g)
                groups.append(shapes[static_cast<qsizetype>(next(4))]);
            QString name;
            QByteArray bytes;
            if (i < ProgramFiles) {
                testing::PeOptions options;
                options.pe64 = i % 2 == 1;
                options.textSize = 200 * 1024 + next(400 * 1024);
                options.namedGroups = static_cast<int>(next(2));
                options.seed = static_cast<std::uint32_t>(i);
                bytes = testing::peFile(groups, options);
                name = QStringLiteral("program%1.%2").arg(i).arg(i % 3 == 0 ? "dll" : "exe");
            } else {
                bytes = testing::neFile(groups);
                name = QStringLiteral("icons%1.icl").arg(i);
            }
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
            expected.insert(name, count);
            totalBytes += bytes.size();
        }
    }
};

const Folder &folder()
{
    static const Folder instance;
    return instance;
}

void ourCount(benchmark::State &state)
{
    const Folder &f = folder();
    const QDir dir(f.dir.path());
    for (auto _ : state) {
        int icons = 0;
        for (const QString &name : dir.entryList(QDir::Files)) {
            const int count = formats::iconCountOfFile(dir.filePath(name));
            if (count != f.expected.value(name, -1)) {
                state.SkipWithError(qPrintable(QStringLiteral("wrong count for ") + name));
                return;
            }
            icons += count;
        }
        benchmark::DoNotOptimize(icons);
    }
    state.counters["files"] = static_cast<double>(f.expected.size());
    state.counters["MB"] = static_cast<double>(f.totalBytes) / 1e6;
}

// The icon window's Find files: the folder listed, each name that may hold
// icons counted; every file with icons found with its own count.
void findFiles(benchmark::State &state)
{
    const Folder &f = folder();
    qsizetype withIcons = 0;
    for (auto it = f.expected.cbegin(); it != f.expected.cend(); ++it)
        withIcons += it.value() > 0 ? 1 : 0;
    for (auto _ : state) {
        const QList<icons::FoundFile> found =
            icons::findIconFiles(f.dir.path(), formats::iconCountOfRegularFile);
        if (found.size() != withIcons) {
            state.SkipWithError("Find files missed a file or found one too many");
            return;
        }
        for (const icons::FoundFile &file : found)
            if (file.count != f.expected.value(file.name, -1)) {
                state.SkipWithError(qPrintable(QStringLiteral("wrong count for ") + file.name));
                return;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["files"] = static_cast<double>(f.expected.size());
}

// for f in *; do wrestool -l --type=group_icon "$f"; done, with a marker line
// before each file so the output can be checked file by file.
void wrestoolLoop(benchmark::State &state)
{
    if (std::system("command -v wrestool >/dev/null 2>&1") != 0) {
        state.SkipWithError("wrestool is not installed (icoutils)");
        return;
    }
    const Folder &f = folder();
    const std::string command = "cd '" + f.dir.path().toStdString() +
                                "' && for f in *; do echo \"@ $f\"; "
                                "wrestool -l --type=group_icon \"$f\"; done 2>/dev/null";
    for (auto _ : state) {
        FILE *pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot start the shell");
            return;
        }
        QHash<QString, int> counts;
        QString current;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe)) {
            const QString text = QString::fromLocal8Bit(line).trimmed();
            if (text.startsWith(QLatin1String("@ "))) {
                current = text.mid(2);
                counts.insert(current, 0);
            } else if (text.contains(QLatin1String("--type=14"))) {
                ++counts[current];
            }
        }
        pclose(pipe);
        if (counts != f.expected) {
            state.SkipWithError("wrestool's counts differ from the files' icon groups");
            return;
        }
    }
    state.counters["files"] = static_cast<double>(f.expected.size());
}

constexpr int ManyGroups = 131070;

struct ManyGroupsFile {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;

    ManyGroupsFile() : path(dir.filePath(QStringLiteral("many.exe")))
    {
        const QByteArray program = testing::peFileRepeatingOneGroup(
            {{32, 8, 0xFF336699}, {16, 4, 0xFF008000}}, ManyGroups);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(program) != program.size())
            std::abort();
        bytes = program.size();
    }
};

const ManyGroupsFile &manyGroupsFile()
{
    static const ManyGroupsFile instance;
    return instance;
}

// The icon window's Open: the directories listed, the five cells shown
// decoded.
void manyGroupsOpen(benchmark::State &state)
{
    const ManyGroupsFile &f = manyGroupsFile();
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    icons::Tfo8Icons window(context);
    for (auto _ : state) {
        platform.dialogs.openAnswers.push_back(f.path);
        window.mm8OpenClick();
        if (window.iconCount() != ManyGroups || window.iconsDecoded() != 5 ||
            window.settlingIcons()) {
            state.SkipWithError("the window did not show every group");
            return;
        }
    }
    state.counters["groups"] = ManyGroups;
    state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

// wrestool -l --type=group_icon FILE: one line per group.
void manyGroupsWrestool(benchmark::State &state)
{
    if (std::system("command -v wrestool >/dev/null 2>&1") != 0) {
        state.SkipWithError("wrestool is not installed (icoutils)");
        return;
    }
    const ManyGroupsFile &f = manyGroupsFile();
    const std::string command =
        "wrestool -l --type=group_icon '" + f.path.toStdString() + "' 2>/dev/null";
    for (auto _ : state) {
        FILE *pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot start wrestool");
            return;
        }
        int groups = 0;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe))
            groups += std::strstr(line, "--type=14") != nullptr ? 1 : 0;
        pclose(pipe);
        if (groups != ManyGroups) {
            state.SkipWithError("wrestool did not list every group");
            return;
        }
    }
    state.counters["groups"] = ManyGroups;
}

} // namespace

BENCHMARK(ourCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(findFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(wrestoolLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(manyGroupsOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(manyGroupsWrestool)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The icon window is made but never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the fixture builder encodes PNG images
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
