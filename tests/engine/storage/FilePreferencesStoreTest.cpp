// The preferences file: its layout, saving only on Save, atomic replacement, damaged and unreadable
// files, and the choice of the data folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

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

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FilePreferencesStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path File() const { return folder_ / "prefs.json"; }
    fs::path Temp() const { return folder_ / "prefs.json.tmp"; }
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().starts_with("prefs.json.damaged-"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path folder_;
};

}  // namespace

TEST_F(FilePreferencesStoreTest, RoundTripsEveryKindInItsDocumentedLayout) {
    WriteText(Temp(), "{\"torn");  // left by a crash during an earlier save
    LogCapture log;
    {
        FilePreferencesStore store(folder_);
        store.SetString("record", "{\"a\":[1,2]}");
        store.SetInt("count", 3);
        store.SetFloat("volume", 0.4f);
        store.SetString("name\n\xc3\xa9", "line\nbreak");
        store.SetInt("min", INT_MIN);
        store.SetFloat("one", 1.0f);
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadText(File()),
              "{\"count\":3,\"min\":-2147483648,\"name\\n\xc3\xa9\":\"line\\nbreak\",\"one\":1.0,"
              "\"record\":\"{\\\"a\\\":[1,2]}\",\"volume\":0.4}");
    EXPECT_FALSE(fs::exists(Temp()));

    FilePreferencesStore again(folder_);
    EXPECT_EQ(again.GetString("record"), "{\"a\":[1,2]}");
    EXPECT_EQ(again.GetInt("count"), 3);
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
    FilePreferencesStore reader(folder_);
    EXPECT_TRUE(reader.HasKey("saved"));
    EXPECT_FALSE(reader.HasKey("unsaved"));

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(File()), "{}");
}

TEST_F(FilePreferencesStoreTest, DamagedFileIsMovedAsideAndReported) {
    for (const std::string text :
         {"not json", "", "{\"a\":", "[1,2]", "\"text\"", "{\"a\":\"\xff\"}", "{\"a\":null}", "{\"a\":[1]}",
          "{\"a\":{}}", "{\"a\":true}", "{\"a\":1e39}", "{\"a\":2147483648}", "{\"a\":1}{"}) {
        SCOPED_TRACE(text);
        for (const fs::path& old : MovedAside()) fs::remove(old);
        WriteText(File(), text);
        LogCapture log;
        FilePreferencesStore store(folder_);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(fs::exists(File()));
        const std::vector<fs::path> aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), text);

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
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", std::gmtime(&now));
    WriteText(folder_ / (std::string("prefs.json.damaged-") + stamp), "earlier");

    LogCapture log;
    for (const char* text : {"bad one", "bad two", "bad three"}) {
        WriteText(File(), text);
        FilePreferencesStore store(folder_);
    }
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
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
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
}  // namespace

TEST_F(FilePreferencesStoreTest, AFailedSaveLeavesTheOldTextWhole) {
    FilePreferencesStore store(folder_);
    store.SetString("keep", "old");
    ASSERT_TRUE(store.Save());
    const std::string oldText = ReadText(File());

    store.SetString("keep", std::string(4096, 'n'));
    {
        LogCapture log;
        bool saved = true;
        {
            FileSizeLimit limit(64);  // the new text stops part-way
            saved = store.Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
    }
    EXPECT_EQ(ReadText(File()), oldText);
    EXPECT_FALSE(fs::exists(Temp()));

    fs::create_directories(Temp() / "occupied");  // the temporary file cannot even be created
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create"));
    }
    EXPECT_EQ(ReadText(File()), oldText);
    EXPECT_TRUE(fs::is_directory(Temp() / "occupied"));

    fs::remove_all(Temp());
    ASSERT_TRUE(store.Save());  // the entries waited in memory
    EXPECT_EQ(FilePreferencesStore(folder_).GetString("keep"), std::string(4096, 'n'));
}

TEST_F(FilePreferencesStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    fs::create_directories(File() / "inside");
    LogCapture log;
    FilePreferencesStore store(folder_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
    store.SetInt("a", 1);
    log.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
}

TEST_F(FilePreferencesStoreTest, CreatesAMissingFolder) {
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
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST_F(FilePreferencesStoreTest, DataFolderFollowsXdgThenHome) {
    const std::string xdg = (folder_ / "xdg").string();
    const std::string home = (folder_ / "home").string();
    const fs::path inHome = folder_ / "home" / ".local" / "share" / "TestApp";
    const struct {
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
        EnvVar setXdg("XDG_DATA_HOME", c.xdg);
        EnvVar setHome("HOME", c.home);
        LogCapture log;
        const std::optional<fs::path> folder = DataFolder("TestApp");
        EXPECT_EQ(folder, c.expected);
        if (folder) {
            EXPECT_TRUE(fs::is_directory(*folder));
        }
        EXPECT_EQ(log.Count(LogLevel::Error), c.expected ? 0 : 1);
    }
}
