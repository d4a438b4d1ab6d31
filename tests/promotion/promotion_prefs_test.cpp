// The saved records under "VantorSystem.".
#include "engine/prefs/Prefs.h"
#include "promotion/PromoTestSupport.h"
#include "promotion/VantorPlayerPrefs.h"

using namespace VantorSystem;
using promotest::PromoTest;

namespace {

// Everything is derived from the id: "g1" gives the name "Game g1" and a store link ending in g1.
// The id is moved into the record first, so the later lines have to read g->game_id and not the
// parameter.
VantorGamePtr Game(std::string id) {
  auto g = std::make_shared<VantorResponseGameInfoAndResource>();
  g->game_id = std::move(id);
  g->name = "Game " + g->game_id;
  g->url = "https://store.example.com/store/apps/details?id=com.maker." + g->game_id;
  return g;
}

// The offer wall's record shape, to check the lists it keeps here.
struct OfferWallRecord {
  static constexpr const char* kJsonTypeName = "VantorSystem.OfferWallRecordData";
  std::string gameId;
  int rewardValue = 0;
  std::string gameUrl;
  // Names and order here are those of the saved JSON. The test below compares the stored text
  // exactly, so reordering these lines would break it.
  template <class V>
  void VisitFields(V& v) {
    v("gameId", gameId);
    v("rewardValue", rewardValue);
    v("gameUrl", gameUrl);
  }
};

}  // namespace

using SavedRecords = PromoTest;

// Writes one entry of each kind, compares the raw stored text, then drops the lists in memory and
// reads everything back. The raw comparison matters because records already saved by players must
// stay readable.
TEST_F(SavedRecords, TheSixKeysHoldWhatTheyShould) {
  VantorPlayerPrefs::hasSendInstalledEvent(true);
  VantorPlayerPrefs::AddInnerInstallOtherClickEvent(Game("g1"), "acc", "vg", "");
  VantorPlayerPrefs::AddInnerFirstClickEvent(Game("g2"), "acc", "vg", "");
  VantorPlayerPrefs::AddBroadcastFirstClickEvent("g100", "n7");
  VantorPlayerPrefs::SetListValue<OfferWallRecord>(VantorPlayerPrefs::OfferWallClickHistoryKey, {{"g3", 0, "u3"}});
  VantorPlayerPrefs::SetListValue<OfferWallRecord>(VantorPlayerPrefs::OfferWallRewardHistoryKey, {{"g4", 50, "u4"}});

  // The flag is stored as the word "True", not as a number.
  EXPECT_EQ(engine::Prefs::GetString("VantorSystem.HasSendInstallEvent"), "True");
  const std::string record =
      R"({"gameName":"Game g1","gameId":"g1","gameUrl":"https://store.example.com/store/apps/details?id=com.maker.g1",)"
      R"("vantor_account_id":"acc","vantor_game_id":"vg","vantor_broadcast_id":"","showBroadcast_game_id":"",)"
      R"("hasSendInnerInstallOther":false,"hasSendInnerFirstClick":false})";
  // The full text is compared, so empty fields and false flags have to be written out and not left
  // away.
  EXPECT_EQ(engine::Prefs::GetString("VantorSystem.InnerInstallOtherRecordDatas"), "[" + record + "]");
  EXPECT_NE(engine::Prefs::GetString("VantorSystem.InnerFirstClickRecordDatas").find(R"("gameId":"g2")"), std::string::npos);
  EXPECT_NE(engine::Prefs::GetString("VantorSystem.BroadcastFirstClickRecordDatas").find(R"("vantor_broadcast_id":"n7")"),
            std::string::npos);
  EXPECT_EQ(engine::Prefs::GetString("VantorSystem.OfferWallClickHistory"), R"([{"gameId":"g3","rewardValue":0,"gameUrl":"u3"}])");
  EXPECT_EQ(engine::Prefs::GetString("VantorSystem.OfferWallRewardHistory"), R"([{"gameId":"g4","rewardValue":50,"gameUrl":"u4"}])");

  // A new run reads them back.
  VantorPlayerPrefs::ResetHeldLists();
  auto found = VantorPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("g1");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->vantor_account_id, "acc");
  // News clicks are looked up by the news id "n7", not by the game id "g100" saved beside it.
  EXPECT_TRUE(VantorPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent("n7"));
  // g1 was recorded as an install click only. The kinds are kept apart, so it must not turn up
  // among the first clicks.
  EXPECT_FALSE(VantorPlayerPrefs::CheckHasRecordInnerFirstClickEvent("g1"));
  auto rewards = VantorPlayerPrefs::GetListValue<OfferWallRecord>(VantorPlayerPrefs::OfferWallRewardHistoryKey);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].rewardValue, 50);
}

// Surrounding spaces and letter case are ignored, but only the word true counts as true. The
// default applies to a missing key alone: "yes" and "1" read as false even with a default of true.
TEST_F(SavedRecords, FlagsReadTheStoredTextStrictly) {
  struct Case {
    const char* stored;  // nullptr: missing
    bool def;
    bool expected;
  } cases[] = {{nullptr, true, true}, {nullptr, false, false}, {" true ", false, true},
               {"FALSE", true, false}, {"yes", true, false}, {"1", true, false}};
  for (const auto& c : cases) {
    // Removes the previous row's text, so that a row with nullptr really tests a missing key.
    engine::Prefs::DeleteKey("VantorSystem.Flag");
    if (c.stored) engine::Prefs::SetString("VantorSystem.Flag", c.stored);
    EXPECT_EQ(VantorPlayerPrefs::GetBool("VantorSystem.Flag", c.def), c.expected) << (c.stored ? c.stored : "(missing)");
  }
  EXPECT_FALSE(VantorPlayerPrefs::hasSendInstalledEvent());
}

TEST_F(SavedRecords, ClickRecordsFromNewsAndGames) {
  // A news click knows only the news and the game showing it, so the remaining fields stay empty.
  // With no clicked game, GetSendGameId answers with the showing game.
  auto news = VantorPlayerPrefs::AddBroadcastFirstClickEvent("g100", "n7");
  EXPECT_EQ(news->gameId, "");
  EXPECT_EQ(news->gameName, "");
  EXPECT_EQ(news->gameUrl, "");
  EXPECT_EQ(news->vantor_game_id, "");
  EXPECT_EQ(news->vantor_account_id, "");
  EXPECT_EQ(news->vantor_broadcast_id, "n7");
  EXPECT_EQ(news->showBroadcast_game_id, "g100");
  EXPECT_EQ(news->GetSendGameId(), "g100");

  // With a news id present, the third argument is stored as the game showing the news, and the
  // account is dropped. The click is then sent under g100, although the clicked game is g5.
  auto viaNews = VantorPlayerPrefs::AddInnerFirstClickEvent(Game("g5"), "acc", "g100", "n7");
  EXPECT_EQ(viaNews->gameId, "g5");
  EXPECT_EQ(viaNews->showBroadcast_game_id, "g100");
  EXPECT_EQ(viaNews->vantor_game_id, "");
  EXPECT_EQ(viaNews->vantor_account_id, "");
  EXPECT_EQ(viaNews->GetSendGameId(), "g100");

  // With an empty news id the same third argument becomes vantor_game_id, the account is left out
  // of this check, and the click is sent under its own game, g6.
  auto direct = VantorPlayerPrefs::AddInnerFirstClickEvent(Game("g6"), "acc", "vg", "");
  EXPECT_EQ(direct->GetSendGameId(), "g6");
  EXPECT_EQ(direct->vantor_game_id, "vg");
  EXPECT_FALSE(direct->hasSendInnerFirstClick);
}

TEST_F(SavedRecords, ListsAreReadOncePerRunAndCorruptOnesAreReplaced) {
  const std::string key = VantorPlayerPrefs::InnerFirstClickRecordDatasKey;
  engine::Prefs::SetString(key, R"([{"gameId":"g1"}])");
  EXPECT_EQ(VantorPlayerPrefs::GetInnerFirstClickRecordData().size(), 1u);
  // Changes the stored text behind the held list. The count staying at 1 shows that the first read
  // is kept for the run.
  engine::Prefs::SetString(key, R"([{"gameId":"g1"},{"gameId":"g2"}])");
  EXPECT_EQ(VantorPlayerPrefs::GetInnerFirstClickRecordData().size(), 1u);  // held, not read again

  // An empty held list of a key loaded in this run is not read again either.
  const std::string other = VantorPlayerPrefs::InnerInstallOtherRecordDatasKey;
  // This first read marks the key as loaded although it finds nothing, so emptiness alone must not
  // trigger another read.
  EXPECT_TRUE(VantorPlayerPrefs::GetInnerInstallOtherRecordData().empty());
  engine::Prefs::SetString(other, R"([{"gameId":"late"}])");
  EXPECT_TRUE(VantorPlayerPrefs::GetInnerInstallOtherRecordData().empty());

  // A corrupt list reads as empty with its error; its text is kept aside before
  // the next save replaces it, so the player's records are not lost untraced.
  const std::string news = VantorPlayerPrefs::BroadcastFirstClickRecordDatasKey;
  // The JSON breaks off in the middle of an entry, so the whole list is unreadable.
  engine::Prefs::SetString(news, R"([{"gameId":)");
  log->Clear();
  EXPECT_TRUE(VantorPlayerPrefs::GetBroadcastFirstClickRecordData().empty());
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Unreadable saved records under " + news));
  EXPECT_EQ(engine::Prefs::GetString(news + ".Unreadable"), R"([{"gameId":)");
  // This save overwrites the broken text under the main key; the copy under ".Unreadable" was made
  // earlier, during the failed read.
  VantorPlayerPrefs::AddBroadcastFirstClickEvent("g100", "n1");
  // Forces the next read to come from the saved text, which now holds the single new record n1.
  VantorPlayerPrefs::ResetHeldLists();
  ASSERT_EQ(VantorPlayerPrefs::GetBroadcastFirstClickRecordData().size(), 1u);
  EXPECT_EQ(VantorPlayerPrefs::GetBroadcastFirstClickRecordData()[0]->vantor_broadcast_id, "n1");
  EXPECT_EQ(engine::Prefs::GetString(news + ".Unreadable"), R"([{"gameId":)");
}
