// The preferences file: its layout, saving only on Save, atomic replacement (also against another
// store saving into the same folder, planted links and a linked file), damaged and unreadable files,
// and the choice of the data folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferencesStore.h"
#include "support/WholeRecord.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Tests the preferences store against real files, each test in a new folder that is removed
// afterwards. Most of them prepare a folder, build a store on it, call Save and compare the file
// byte for byte, or read it back through a second store, which can know only what reached the
// disk. Damage and leftover temporary files are dealt with while a store is being constructed, so
// creating one is itself the step under test in several places. Small guard classes lower process
// limits or change environment variables and put them back when their scope ends. One test forks
// real writer processes to overlap saves with reads.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed by the end of this statement and the
    // text can be read straight after.
    std::ofstream(path, std::ios::binary) << text;
}

class FilePreferencesStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp fills in the X's inside the string itself, so folder_ takes the name only after
        // the call.
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path File() const { return folder_ / "prefs.json"; }
    fs::path Temp() const { return folder_ / "prefs.json.tmp"; }  // the name saves once wrote
    // The temporary files of our saves left in `folder`.
    static std::vector<fs::path> Temps(const fs::path& folder) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // The dash matters: the plain name from Temp() doesn't match, so tests can plant that
            // file and still expect this list to be empty.
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // Finds damaged files by the start of their name, since the rest depends on the time
            // of the move.
            if (entry.path().filename().string().starts_with("prefs.json.damaged-"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path folder_;
};

}  // namespace

TEST_F(FilePreferencesStoreTest, RoundTripsEveryKindInItsDocumentedLayout) {
    WriteText(Temp(), "{\"torn");  // left by a crash of an earlier version's save: not ours to touch
    LogCapture log;
    {
        FilePreferencesStore store(folder_);
        store.SetString("record", "{\"a\":[1,2]}");
        store.SetInt("count", 3);
        store.SetFloat("volume", 0.4f);
        store.SetString("name\n\xc3\xa9", "line\nbreak");
        store.SetInt("min", INT_MIN);
        store.SetFloat("one", 1.0f);
        // The setters change memory only, so there is no file before the first Save.
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(store.Save());
    }
    // Keys come out sorted and without spaces, whatever the order of the calls. The newline is
    // escaped while the UTF-8 bytes stay as they are. 1.0 keeps its decimal part, which is how a
    // float is told from an int on reading, and 0.4f is written short instead of with the digits a
    // conversion to double would add.
    EXPECT_EQ(ReadText(File()),
              "{\"count\":3,\"min\":-2147483648,\"name\\n\xc3\xa9\":\"line\\nbreak\",\"one\":1.0,"
              "\"record\":\"{\\\"a\\\":[1,2]}\",\"volume\":0.4}");
    EXPECT_EQ(Temps(folder_), std::vector<fs::path>());
    EXPECT_EQ(ReadText(Temp()), "{\"torn");

    FilePreferencesStore again(folder_);
    EXPECT_EQ(again.GetString("record"), "{\"a\":[1,2]}");
    EXPECT_EQ(again.GetInt("count"), 3);
    // A value of another kind gives the caller's default: no number is turned into text, and below
    // no float into an int, even a whole one.
    EXPECT_EQ(again.GetString("count", "not a string"), "not a string");
    EXPECT_EQ(again.GetFloat("volume"), 0.4f);
    EXPECT_EQ(again.GetString("name\n\xc3\xa9"), "line\nbreak");
    EXPECT_EQ(again.GetInt("min"), INT_MIN);
    EXPECT_EQ(again.GetFloat("one"), 1.0f);
    EXPECT_EQ(again.GetInt("one", -1), -1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilePreferencesStoreTest, WritesOnlyOnSave) {
    FilePreferencesStore store(folder_);
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 2);
    store.DeleteKey("saved");
    // Reads the file as it was last saved, so neither the new key nor the deletion made since then
    // is visible.
    FilePreferencesStore reader(folder_);
    EXPECT_TRUE(reader.HasKey("saved"));
    EXPECT_FALSE(reader.HasKey("unsaved"));

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(File()), "{}");
}

TEST_F(FilePreferencesStoreTest, DamagedFileIsMovedAsideAndReported) {
    // Broken syntax, a root that is no object, text after the end, invalid UTF-8 and values of
    // unsupported kinds all count as damage. So do numbers out of range: 2147483648 is one more
    // than INT_MAX, and 1e39 is beyond the largest float, about 3.4e38.
    for (const std::string text :
         {"not json", "", "{\"a\":", "[1,2]", "\"text\"", "{\"a\":\"\xff\"}", "{\"a\":null}", "{\"a\":[1]}",
          "{\"a\":{}}", "{\"a\":true}", "{\"a\":1e39}", "{\"a\":2147483648}", "{\"a\":1}{"}) {
        SCOPED_TRACE(text);
        // Clears the file moved aside in the previous round, so that exactly one can be expected
        // below.
        for (const fs::path& old : MovedAside()) fs::remove(old);
        WriteText(File(), text);
        LogCapture log;
        FilePreferencesStore store(folder_);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(fs::exists(File()));
        const std::vector<fs::path> aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        // The damaged bytes are kept unchanged, so whatever they held can still be recovered by
        // hand.
        EXPECT_EQ(ReadText(aside[0]), text);

        // The store goes on working after damage: it starts empty and may save again, because the
        // old file is out of the way.
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(FilePreferencesStore(folder_).GetInt("a"), 1);
        fs::remove(File());
    }
}

TEST_F(FilePreferencesStoreTest, ADamagedFileNeverReplacesAnEarlierOne) {
    // One moved aside in this second already; later ones in the same second must pick other names.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    // Builds the same UTC stamp the store uses for the current second, so the first move meets a
    // name already taken.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", std::gmtime(&now));
    WriteText(folder_ / (std::string("prefs.json.damaged-") + stamp), "earlier");

    LogCapture log;
    for (const char* text : {"bad one", "bad two", "bad three"}) {
        WriteText(File(), text);
        FilePreferencesStore store(folder_);
    }
    // Contents are compared, not names, because the names depend on the clock. A multiset would
    // also show a text that was kept twice.
    std::multiset<std::string> texts;
    for (const fs::path& path : MovedAside()) texts.insert(ReadText(path));
    EXPECT_EQ(texts, (std::multiset<std::string>{"earlier", "bad one", "bad two", "bad three"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

namespace {
// Makes writes to regular files fail past `bytes` (EFBIG) while it lives: a disk filling up mid-save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it leaves
        // the write to fail with EFBIG, which the store can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Makes every new open fail (EMFILE) while it lives, whoever runs the test (root ignores modes).
class OpenFileLimit {
public:
    OpenFileLimit() {
        getrlimit(RLIMIT_NOFILE, &old_);
        // dup returns the lowest free descriptor number, and new descriptors must stay below the
        // limit. With 0, 1 and 2 open it gives 3, and a limit of 3 then refuses the next open
        // while the files already open keep working.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &old_); }

private:
    rlimit old_{};
};
}  // namespace

TEST_F(FilePreferencesStoreTest, AFailedSaveLeavesTheOldTextWhole) {
    FilePreferencesStore store(folder_);
    store.SetString("keep", "old");
    ASSERT_TRUE(store.Save());
    const std::string oldText = ReadText(File());

    // 4096 characters are far beyond the 64 bytes allowed below, so the write is sure to break off
    // in the middle.
    store.SetString("keep", std::string(4096, 'n'));
    {
        LogCapture log;
        // Starts as true so that only a reported failure passes. The result is checked after the
        // inner block, when the limit is lifted, since the test's own output might otherwise be
        // hit by it.
        bool saved = true;
        {
            FileSizeLimit limit(64);  // the new text stops part-way
            saved = store.Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
    }
    EXPECT_EQ(ReadText(File()), oldText);
    // A save that fails half-way also has to clean up its temporary file.
    EXPECT_EQ(Temps(folder_), std::vector<fs::path>());

    {
        LogCapture log;
        bool saved = true;
        {
            OpenFileLimit limit;  // the temporary file cannot even be created
            saved = store.Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create"));
    }
    EXPECT_EQ(ReadText(File()), oldText);

    // Nothing is set again before this call: the failed saves must not have dropped the entry or
    // marked it as written.
    ASSERT_TRUE(store.Save());  // the entries waited in memory
    EXPECT_EQ(FilePreferencesStore(folder_).GetString("keep"), std::string(4096, 'n'));
}

TEST_F(FilePreferencesStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder stands where the file should be, so reading fails even for root, and its content
    // shows later whether anything was replaced.
    fs::create_directories(File() / "inside");
    LogCapture log;
    FilePreferencesStore store(folder_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
    store.SetInt("a", 1);
    // Drops the constructor's message, so the next check sees only what Save reports.
    log.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
}

TEST_F(FilePreferencesStoreTest, APlantedLinkOverwritesNothing) {
    const fs::path victim = folder_ / "victim";
    WriteText(victim, "precious");
    fs::create_symlink(victim, Temp());
    // The link points at nothing, so a save that wrote through it would create "nowhere", which is
    // checked for below.
    fs::create_symlink(folder_ / "nowhere", folder_ / "prefs.json.tmp-AAAAAA");  // our own pattern
    FilePreferencesStore store(folder_);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(Temp()));
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
    EXPECT_EQ(ReadText(File()), "{\"a\":1}");
    // The result has to be a regular file: a save that renamed a planted link into place would
    // leave a link here.
    EXPECT_FALSE(fs::is_symlink(File()));
}

TEST_F(FilePreferencesStoreTest, ALinkedFileIsReplacedAtItsTargetAndStaysALink) {
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "real.json";
    const struct {
        const char* name;
        // A link's relative target is resolved from the folder that holds the link, here folder_,
        // so "elsewhere/real.json" and the absolute path name the same file.
        std::vector<std::pair<fs::path, fs::path>> links;  // (link, what it holds), prefs.json first
    } cases[] = {
        {"relative", {{"prefs.json", "elsewhere/real.json"}}},
        {"absolute", {{"prefs.json", target}}},
        {"chain", {{"prefs.json", "hop"}, {"hop", "elsewhere/real.json"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [link, to] : c.links) fs::create_symlink(to, folder_ / link);
        WriteText(target, "{\"old\":1}");
        {
            FilePreferencesStore store(folder_);
            EXPECT_EQ(store.GetInt("old"), 1);
            // The new key joins the old one in the target, which shows that reading and saving
            // both followed the links.
            store.SetInt("new", 2);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_TRUE(fs::is_symlink(File()));
        EXPECT_EQ(ReadText(target), "{\"new\":2,\"old\":1}");
        // Both folders are searched, because a temporary file could have been left beside the link
        // as well as beside the target.
        EXPECT_EQ(Temps(folder_), std::vector<fs::path>());
        EXPECT_EQ(Temps(elsewhere), std::vector<fs::path>());
        // Removes the links and not what they point at. The next case creates prefs.json again,
        // and create_symlink throws if the name exists.
        for (const auto& [link, to] : c.links) fs::remove(folder_ / link);
    }

    // A dangling link gets its file; a damaged target is moved aside next to it, the link kept.
    fs::remove(target);
    fs::create_symlink("elsewhere/real.json", File());
    {
        FilePreferencesStore store(folder_);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadText(target), "{\"a\":1}");
    WriteText(target, "damaged");
    LogCapture log;
    FilePreferencesStore store(folder_);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved aside"));
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadText(target), "{\"b\":2}");
    int aside = 0;
    // The damaged file is looked for next to the target and under the target's name, not the
    // link's.
    for (const auto& entry : fs::directory_iterator(elsewhere))
        aside += entry.path().filename().string().starts_with("real.json.damaged-") ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(FilePreferencesStoreTest, OldTemporaryFilesOfKilledSavesAreRemovedAndNothingElse) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // A leftover is removed only if its name ends in exactly six letters or digits after
    // "prefs.json.tmp-", it is a regular file and it is old. "young1" fits the name but is new;
    // the others have three or seven characters, a dot, no ending or another file's name.
    const std::vector<std::string> kept = {
        "prefs.json.tmp-young1",  // maybe a save in progress
        "prefs.json.tmp",        "prefs.json.tmp-abc",    "prefs.json.tmp-abcdefg",  // not our pattern
        "prefs.json.tmp-ab.cde", "other.json.tmp-abcdef",
    };
    for (const std::string& name : kept) WriteText(folder_ / name, "x");
    for (const char* name : {"prefs.json.tmp-Killed", "prefs.json.tmp-0ld000"})
        WriteText(folder_ / name, "x");
    // These two have names that fit and are old enough, yet a folder and a link must stay.
    fs::create_directory(folder_ / "prefs.json.tmp-Folder");
    fs::create_symlink(folder_ / "victim", folder_ / "prefs.json.tmp-Linked");
    WriteText(folder_ / "victim", "precious");
    for (const auto& entry : fs::directory_iterator(folder_)) {
        // last_write_time follows links, so "victim" has to exist before this loop, or the call on
        // the link would throw. The young file alone keeps its present time.
        if (entry.path().filename() != "prefs.json.tmp-young1") fs::last_write_time(entry.path(), old);
    }

    // Building the store does the cleaning; no Save is needed.
    FilePreferencesStore store(folder_);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_)) left.insert(entry.path().filename().string());
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"prefs.json.tmp-Folder", "prefs.json.tmp-Linked", "victim"});
    EXPECT_EQ(left, expected);
    EXPECT_EQ(ReadText(folder_ / "victim"), "precious");
}

TEST_F(FilePreferencesStoreTest, TwoGamesSavingIntoOneFolderNeverShowATornOrEmptyFile) {
    {
        // Puts a whole record in place before the writers start, so the reader has no excuse for
        // finding an empty file.
        FilePreferencesStore first(folder_);
        whole_record::Fill(first, 0, 0);
        ASSERT_TRUE(first.Save());
    }
    constexpr int kWriters = 2, kSaves = 150;
    std::vector<pid_t> writers;
    for (int writer = 1; writer <= kWriters; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {  // a second game: its own process and its own store on the same folder
            Log::SetEcho(false);
            FilePreferencesStore store(folder_);
            // Failures are counted, not asserted: an assertion in the child would be recorded only
            // in the child's copy of the test.
            int failed = 0;
            for (int count = 1; count <= kSaves; ++count) {
                whole_record::Fill(store, writer, count);
                failed += store.Save() ? 0 : 1;
            }
            // _exit leaves without running destructors or exit handlers, so the child neither
            // removes the shared folder nor reports test results. Its status carries the outcome
            // to the parent.
            _exit(failed == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int reads = 0, running = kWriters;
    std::vector<std::string> faults;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
        // A file that can't be opened reads as an empty text, so a moment without prefs.json would
        // reach the check as well as a torn one.
        const std::string fault = whole_record::Check(ReadText(File()));
        ++reads;
        // Keeps the first five faults, enough to see the pattern without flooding the report.
        if (!fault.empty() && faults.size() < 5) faults.push_back(fault);
        for (pid_t& pid : writers) {
            int status = 0;
            // WNOHANG returns at once while the writer is still running, so reading goes on
            // between the checks. Setting pid to 0 marks it as collected, and neither this loop
            // nor the one below waits for it again.
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
                pid = 0;
                --running;
            }
        }
    }
    for (pid_t pid : writers) {
        if (pid > 0) {
            ADD_FAILURE() << "a writer did not finish in time";
            // Kills and then collects a writer that hangs, so that none is still saving when
            // TearDown removes the folder.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    EXPECT_EQ(faults, std::vector<std::string>()) << "in " << reads << " reads";
    // The reads overlapped the saves (how many fit depends on the machine: a sanitized build on a
    // loaded one reads fewer times than the writers save).
    EXPECT_GT(reads, kSaves / 10);
    // Whichever writer saved last, its record must be whole, and neither may leave a temporary
    // file behind.
    EXPECT_EQ(whole_record::Check(ReadText(File())), "");
    EXPECT_EQ(Temps(folder_), std::vector<fs::path>());
}

TEST_F(FilePreferencesStoreTest, CreatesAMissingFolder) {
    // Two levels are missing, so the parent has to be created too.
    FilePreferencesStore store(folder_ / "a" / "b");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.FilePath(), folder_ / "a" / "b" / "prefs.json");
    EXPECT_EQ(ReadText(store.FilePath()), "{\"a\":1}");
}

namespace {
// Sets or unsets an environment variable while it lives.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string, since the pointer from getenv may no longer be
        // valid once the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // The optional keeps a variable that was unset apart from one that was empty, so each goes
    // back to exactly what it was.
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST_F(FilePreferencesStoreTest, DataFolderFollowsXdgThenHome) {
    const std::string xdg = (folder_ / "xdg").string();
    const std::string home = (folder_ / "home").string();
    const fs::path inHome = folder_ / "home" / ".local" / "share" / "TestApp";
    const struct {
        // nullopt means unset. An unset, empty or relative XDG_DATA_HOME falls back to HOME, and
        // with HOME unset or empty as well there is no folder.
        std::optional<std::string> xdg, home;
        std::optional<fs::path> expected;
    } cases[] = {
        {xdg, home, folder_ / "xdg" / "TestApp"},
        {std::nullopt, home, inHome},
        {std::string(), home, inHome},
        {std::string("relative/data"), home, inHome},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::string("relative/data"), std::string(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        // Both guards live for one round of the loop, so each case starts from the real
        // environment again.
        EnvVar setXdg("XDG_DATA_HOME", c.xdg);
        EnvVar setHome("HOME", c.home);
        LogCapture log;
        const std::optional<fs::path> folder = DataFolder("TestApp");
        EXPECT_EQ(folder, c.expected);
        if (folder) {
            EXPECT_TRUE(fs::is_directory(*folder));
        }
        // Falling back to HOME is no error; only a case that ends without a folder logs one, and
        // just once.
        EXPECT_EQ(log.Count(LogLevel::Error), c.expected ? 0 : 1);
    }
}
