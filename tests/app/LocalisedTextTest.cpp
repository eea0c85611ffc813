/*
 * Loads language tables from temporary resource files and checks what the text lookups and the
 * text components make of them. The fixture writes two small languages, and a test then selects
 * one through the manager and reads it back by key through static functions. Selecting a language
 * replaces the whole table, and bad files are logged and give fewer or no texts instead of an
 * exception. The component tests look at how a label registers with its controller, takes on its
 * font and behaves when it has no text to show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/text/LanguageManager.h"
#include "app/text/LocaleText.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/render/Canvas.h"

namespace {

// Packed resources in a temporary folder searched first.
class TempResources {
public:
    // The old roots are saved before the new one goes in front, as the destructor needs the list
    // without it. Random numbers in the folder name keep parallel runs apart.
    TempResources() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("frimpo2-res-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "Localization");
        previous_ = engine::Resources::Roots();
        engine::Resources::AddRootFirst(root_);
    }
    ~TempResources() {
        // The roots are restored before the folder is deleted, so the resource search never points
        // at a missing folder. The error code version of remove_all reports failure without
        // throwing from the destructor.
        engine::Resources::SetRoots(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before anything loads it.
        std::ofstream(root_ / name) << text;
    }

private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> previous_;
};

class LocalisedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = h.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        // One file has an extension and the Korean one has none; both must be found by the bare
        // language name. The first group holds two pairs, to show that grouping does not matter.
        resources.Write("Localization/English.xml",
                        "<Texts><UITextData><key>ok</key><value>OK</value><key>no</key><value>No</value>"
                        "</UITextData><UITextData><key>title</key><value>Frimpo</value></UITextData></Texts>");
        resources.Write("Localization/Korean",
                        "<Texts><UITextData><key>ok</key><value>확인</value></UITextData></Texts>");
    }

    engine::Harness h;
    TempResources resources;
    // Owned by the harness's object, so it must not be deleted here.
    LanguageManager* manager = nullptr;
};

}  // namespace

TEST_F(LocalisedTextTest, TextsBeforeAnyLanguageAreEmpty) { EXPECT_EQ(LanguageManager::GetXmlText("ok"), ""); }

TEST_F(LocalisedTextTest, KeysAndValuesArePairedByPositionWhateverTheGrouping) {
    int raised = 0;
    // The delegate is static and outlives the test, while the handler refers to a local counter.
    // The Unsubscribe at the end is therefore required.
    auto id = LanguageManager::textLanguageDelegate().Subscribe([&raised] { ++raised; });
    manager->SetLanguage("English");
    EXPECT_EQ(LanguageManager::GetXmlText("ok"), "OK");
    EXPECT_EQ(LanguageManager::GetXmlText("no"), "No");
    EXPECT_EQ(LanguageManager::GetXmlText("title"), "Frimpo");
    EXPECT_EQ(LanguageManager::GetXmlText("missing"), "");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(h.Log().Contains("Localization/English", engine::LogLevel::Info));
    LanguageManager::textLanguageDelegate().Unsubscribe(id);
}

TEST_F(LocalisedTextTest, SecondLanguageReplacesTheFirstWholesale) {
    manager->SetLanguage("English");
    manager->SetLanguage("Korean");
    EXPECT_EQ(LanguageManager::GetXmlText("ok"), "확인");
    // The title exists only in English. It is empty now because the tables are not merged and
    // there is no fallback language.
    EXPECT_EQ(LanguageManager::GetXmlText("title"), "");
    EXPECT_EQ(manager->uiTextDictionary().Count(), 1u);
}

TEST_F(LocalisedTextTest, UnequalCountsKeepThePairsPresentInBothLists) {
    resources.Write("Localization/Broken.xml",
                    "<Texts><UITextData><key>a</key><value>A</value><key>b</key><value>B</value><key>c</key>"
                    "</UITextData></Texts>");
    manager->SetLanguage("Broken");
    // Three keys meet two values: a and b get their texts, and c is left out because no value
    // stands at its position.
    EXPECT_EQ(manager->uiTextDictionary().Count(), 2u);
    EXPECT_EQ(LanguageManager::GetXmlText("b"), "B");
    EXPECT_TRUE(h.Log().Contains("Not Pair, keyCount : 3, valueCount : 2", engine::LogLevel::Error));
}

TEST_F(LocalisedTextTest, BadInputIsLoggedAndLeavesAnEmptyTable) {
    const struct {
        const char* language;
        const char* logged;
    } cases[] = {{"", "targetLanguage is null"},
                 {"Klingon", "No text resource Localization/Klingon"},
                 {"Damaged", "is not readable XML"}};
    // The document breaks off before its closing tags, so it cannot be parsed.
    resources.Write("Localization/Damaged.xml", "<Texts><UITextData><key>a</key>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // English is loaded first so that the table has entries. A count of zero then shows that
        // the failed load cleared it, not that it was empty anyway.
        manager->SetLanguage("English");
        manager->SetLanguage(c.language);
        EXPECT_EQ(manager->uiTextDictionary().Count(), 0u);
        EXPECT_TRUE(h.Log().Contains(c.logged, engine::LogLevel::Error));
    }
}

TEST_F(LocalisedTextTest, DuplicateKeyKeepsItsLastTextWithAWarning) {
    resources.Write("Localization/Twice.xml",
                    "<Texts><UITextData><key>a</key><value>1</value></UITextData>"
                    "<UITextData><key>a</key><value>2</value></UITextData></Texts>");
    manager->SetLanguage("Twice");
    // Later pairs overwrite earlier ones, so the order in the file decides which text wins.
    EXPECT_EQ(LanguageManager::GetXmlText("a"), "2");
    EXPECT_TRUE(h.Log().Contains("twice", engine::LogLevel::Warning));
}

namespace {

class RecordingController : public ILocaleTextController {
public:
    LocaleFont UIFont() const override { return LocaleFont{true}; }
    // Keeps each registration in call order; the weak reference does not keep the text component
    // alive.
    void RegisterText(const std::string& tag, LocaleText* text, bool update) override {
        tags.push_back(tag);
        texts.push_back(engine::WeakRef<LocaleText>(text));
        updates.push_back(update);
    }
    std::vector<std::string> tags;
    std::vector<engine::WeakRef<LocaleText>> texts;
    std::vector<bool> updates;
};

}  // namespace

TEST_F(LocalisedTextTest, LocaleTextRegistersUnderItsTagOrItsNameAndTakesTheFont) {
    auto controller = std::make_shared<RecordingController>();
    auto* canvas = h.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* ageLabel = canvas->CreateChild("Txt_Age");
    auto* ui = ageLabel->AddComponent<engine::UIText>("13");
    // Created without a tag, so the object's name, Txt_Age, is registered in its place. Renaming
    // such an object would change the key its text is found under.
    auto* untagged = ageLabel->AddComponent<LocaleText>();
    auto* tagged = canvas->CreateChild("Other")->AddComponent<LocaleText>("policy_title");
    untagged->Initialize(controller);
    tagged->Initialize(controller);
    EXPECT_EQ(controller->tags, (std::vector<std::string>{"Txt_Age", "policy_title"}));
    EXPECT_EQ(controller->updates, (std::vector<bool>{false, false}));
    h.Step();
    // The bold style comes from the controller's font, which the fake sets to bold; the label
    // itself never asked for it.
    EXPECT_TRUE(ui->Style().bold);
    untagged->SetText("Age");
    EXPECT_EQ(ui->Text(), "Age");
    untagged->SetColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(untagged->color().g, 0.0f);
    // Without a UI text: empty text, opaque white, sets ignored.
    EXPECT_EQ(tagged->text(), "");
    tagged->SetText("ignored");
    EXPECT_EQ(tagged->text(), "");
    engine::Color white = tagged->color();
    // One sum checks all four channels: opaque white is 1 + 1 + 1 + 1.
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
}

TEST_F(LocalisedTextTest, TextComponentReportsAnEmptyKey) {
    h.CreateObject("Label")->AddComponent<TextComponent>();
    // The error appears as soon as the component is added, without a frame step or a selected
    // language, and it names the object so that it can be found.
    EXPECT_TRUE(h.Log().Contains("Label has an empty text key", engine::LogLevel::Error));
    auto* keyed = h.CreateObject("Keyed")->AddComponent<TextComponent>("ok");
    EXPECT_EQ(keyed->TextKey(), "ok");
}
