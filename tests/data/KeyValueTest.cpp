// Key-value save files and the persistent flags.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/cipher/SaveSettings.h"
#include "data/keyvalue/DefineKey.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TempDataFolder.h"

using FZ2::FlagStatus;
using FZ2::SaveTool;
using Tarnwick::LocalData::DataError;

TEST(SaveTool, PlainFileIsTheDocumentedJson) {
    TempDataFolder folder;
    // The key serves twice, as the file name with ".es3" added and as the name of the JSON member.
    // The cast picks the stored type, which Load has to be asked for again.
    SaveTool::Save("UserID", int32_t(-7));
    auto text = engine::DataFolder::ReadText("UserID.es3");
    ASSERT_TRUE(text);
    auto j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["UserID"]["value"], -7);
    // Only the presence of the type name is checked, not its text; the next test shows that an
    // int32_t also loads under a differently written one.
    EXPECT_TRUE(j["UserID"].contains("__type"));
    EXPECT_EQ(SaveTool::Load<int32_t>("UserID"), -7);
}

TEST(SaveTool, ReadsFilesWithOtherWhiteSpaceAndTypeNames) {
    TempDataFolder folder;
    // Line breaks and spaces around the colons mean that the reader has to parse the JSON instead
    // of matching the layout that Save produces.
    engine::DataFolder::WriteText("EVENT_TIME.es3", "{\n  \"EVENT_TIME\" : {\n    \"__type\" : \"System.Int32\",\n    \"value\" : 1234\n  }\n}");
    EXPECT_EQ(SaveTool::Load<int32_t>("EVENT_TIME"), 1234);
}

TEST(SaveTool, MissingFilesReadAsDefaults) {
    TempDataFolder folder;
    EXPECT_EQ(SaveTool::Load<int32_t>("none"), 0);
    EXPECT_EQ(SaveTool::LoadEncrypt<uint32_t>("none"), 0u);
    EXPECT_FALSE(SaveTool::Load<bool>("none"));
    // Text is loaded as an optional, so a missing file can be told apart from a stored empty
    // string. The number and bool loads have no such difference: a missing file and a stored 0 or
    // false read alike.
    EXPECT_FALSE(SaveTool::LoadEncrypt<std::optional<std::string>>("none").has_value());
}

TEST(SaveTool, EncipheredRoundTripDiffersOnEverySave) {
    TempDataFolder folder;
    const std::string text = "{\"heart\":5,\"name\":\"Bïenchen 蜂\"}";
    SaveTool::SaveEncrypt("NetworkData_3", text);
    auto first = engine::DataFolder::ReadBytes("NetworkData_3.es3");
    SaveTool::SaveEncrypt("NetworkData_3", text);
    auto second = engine::DataFolder::ReadBytes("NetworkData_3.es3");
    ASSERT_TRUE(first && second);
    // The same text under the same password must give different bytes, so something fresh has to
    // enter each save; a fixed vector would make the two files equal. The sizes still match
    // because the text's length has not changed.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->size(), second->size());
    EXPECT_EQ(std::string(first->begin(), first->begin() + 16).size(), 16u);
    EXPECT_EQ(SaveTool::LoadEncrypt<std::optional<std::string>>("NetworkData_3"), text);
    // The plaintext never appears in the file.
    EXPECT_EQ(std::string(second->begin(), second->end()).find("heart"), std::string::npos);
}

TEST(SaveTool, EncipheredTypesRoundTrip) {
    TempDataFolder folder;
    // 4000000000 is above the int32_t maximum of 2147483647. Passed through a signed 32-bit value
    // it would come back as -294967296, so this guards the unsigned path.
    SaveTool::SaveEncrypt("SendNetIdx", uint32_t(4000000000u));
    SaveTool::SaveEncrypt("i", int32_t(-12));
    SaveTool::SaveEncrypt("b", true);
    EXPECT_EQ(SaveTool::LoadEncrypt<uint32_t>("SendNetIdx"), 4000000000u);
    EXPECT_EQ(SaveTool::LoadEncrypt<int32_t>("i"), -12);
    EXPECT_TRUE(SaveTool::LoadEncrypt<bool>("b"));
}

TEST(SaveTool, WrongRoadWrongTypeAndPasswordFail) {
    TempDataFolder folder;
    SaveTool::Save("plain", int32_t(1));
    SaveTool::SaveEncrypt("secret", int32_t(1));
    // A file that exists but cannot be read as asked throws, whereas a missing one gives a
    // default. Plain and enciphered files are not interchangeable, and a stored 1 is not accepted
    // as a bool.
    EXPECT_THROW(SaveTool::LoadEncrypt<int32_t>("plain"), DataError);
    EXPECT_THROW(SaveTool::Load<int32_t>("secret"), DataError);
    EXPECT_THROW(SaveTool::Load<bool>("plain"), DataError);
    EXPECT_THROW(SaveTool::Load<std::optional<std::string>>("plain"), DataError);
    Tarnwick::LocalData::SaveSettings::SetKeyValuePassword("other");
    // EXPECT_THROW would not give access to the message, so the exception is caught by hand.
    // ADD_FAILURE covers the case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        SaveTool::LoadEncrypt<int32_t>("secret");
        ADD_FAILURE() << "read under another password";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "Could not decrypt file. Please ensure that you are using the same password used to encrypt the file.");
    }
    Tarnwick::LocalData::SaveSettings::Reset();
    // With the default password back, the file opens again, so the failed read neither altered nor
    // deleted it.
    EXPECT_EQ(SaveTool::LoadEncrypt<int32_t>("secret"), 1);
}

TEST(SaveTool, ExistsWithAndWithoutExtension) {
    TempDataFolder folder;
    engine::DataFolder::WriteText("dummy.png", "x");
    EXPECT_TRUE(SaveTool::Exists("dummy.png", false));
    // With the flag true, or left out, ".es3" is added to the name, and this call looks for
    // "dummy.png.es3". Pictures carry their own ending and must be asked for with false.
    EXPECT_FALSE(SaveTool::Exists("dummy.png", true));
    SaveTool::Save("UserID", int32_t(3));
    EXPECT_TRUE(SaveTool::Exists("UserID"));
    EXPECT_FALSE(SaveTool::Exists("UserID", false));
    SaveTool::Delete("UserID");
    EXPECT_FALSE(SaveTool::Exists("UserID"));
}

TEST(SaveTool, NegativeUserIdKeepsItsMinusSign) {
    TempDataFolder folder;
    // The number is joined to the name without a separator, so the minus sign is the only thing
    // that keeps user -5 apart from user 5.
    std::string key = std::string(Tarnwick::LocalData::DefineKey::FileName_LOCAL_INFO) + std::to_string(-5);
    SaveTool::SaveEncrypt(key, "{}");
    EXPECT_TRUE(engine::DataFolder::Exists("BjdMitbIyI_new_voxtel-5.es3"));
}

TEST(SaveTool, CrashMidWriteKeepsTheOldValue) {
    TempDataFolder folder;
    SaveTool::SaveEncrypt("LOCAL", "old");
    // Stops the save after the new content is written but before it takes the old file's name. The
    // caller must get an exception, and the old file must still be whole; writing directly into
    // the target would lose "old" here.
    engine::DataFolder::SimulateCrashBeforeRename(true);
    EXPECT_THROW(SaveTool::SaveEncrypt("LOCAL", "new"), DataError);
    EXPECT_EQ(SaveTool::LoadEncrypt<std::optional<std::string>>("LOCAL"), "old");
}

TEST(SaveTool, ImagesByEnding) {
    TempDataFolder folder;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // The surface passes to owned, which releases it when the test ends. The raw pointer s stays
    // usable until then and must not be freed separately.
    auto owned = FZ2::MakePicture(s);
    SaveTool::SaveImage(s, "123.png");
    auto back = SaveTool::LoadImage("123.png");
    EXPECT_EQ(back->w, 4);
    EXPECT_EQ(back->h, 3);
    // This test makes no Pictures folder itself, so saving must cope with a path inside a
    // subfolder. JPEG does not keep pixels exactly, and only the width is compared.
    SaveTool::SaveImage(s, "Pictures/5.jpg");
    EXPECT_EQ(SaveTool::LoadImage("Pictures/5.jpg")->w, 4);
    // The ending selects the format, and an unsupported one is refused. Loading differs from the
    // key-value calls: an absent picture throws, as a damaged one does, because there is no
    // default picture at this level.
    EXPECT_THROW(SaveTool::SaveImage(s, "123.bmp"), DataError);
    EXPECT_THROW(SaveTool::LoadImage("absent.png"), DataError);
    engine::DataFolder::WriteText("junk.png", "not a picture");
    EXPECT_THROW(SaveTool::LoadImage("junk.png"), DataError);
}

TEST(FlagStatus, NeverSetReadsFalseAndWrittenFalseLeavesAFile) {
    TempDataFolder folder;
    EXPECT_FALSE(FlagStatus::IS_GUEST_AUTO_LOGIN());
    FlagStatus::IS_GUEST_AUTO_LOGIN(false);
    EXPECT_FALSE(FlagStatus::IS_GUEST_AUTO_LOGIN());
    // Writing false stores a file and does not remove the flag, so "never set" and "set to false"
    // read the same but differ on disk.
    EXPECT_TRUE(engine::DataFolder::Exists("FLAG_GUEST_AUTO_LOGIN.es3"));
    FlagStatus::IS_NEED_RELOAD_AFTER_AUTH(true);
    FlagStatus::IS_TUTORIAL_COMPLETE_PET(true);
    EXPECT_TRUE(FlagStatus::IS_NEED_RELOAD_AFTER_AUTH());
    EXPECT_TRUE(FlagStatus::IS_TUTORIAL_COMPLETE_PET());
}

TEST(FlagStatus, DamagedFlagIsLoggedAndReadsFalse) {
    TempDataFolder folder;
    engine::DataFolder::WriteText("FLAG_TUTORIAL_COMPLETE_PET.es3", "{garbage");
    // The capture has to exist before the flag is read, or the message would be missed. Unlike
    // SaveTool::Load, the flag getter lets no DataError out: it logs the flag's name as an error
    // and answers false.
    engine::LogCapture log;
    EXPECT_FALSE(FlagStatus::IS_TUTORIAL_COMPLETE_PET());
    EXPECT_TRUE(log.Contains("FLAG_TUTORIAL_COMPLETE_PET", engine::LogLevel::Error));
}
