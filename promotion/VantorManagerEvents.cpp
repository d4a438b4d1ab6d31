// Reports to the promotion server: impression and click batches, the
// first-click, each-click and install records of clicked games and news
// items, news impressions and the tags of clicked games.
#include <algorithm>

#include "engine/core/Format.h"
#include "promotion/JsonCustom.h"
#include "promotion/ServerConnector.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

// ------------------------------------------------------------------ batches

void VantorSystemManagers::AddVantorEvents(std::vector<VantorEventBodyVantorIDs>& list, const VantorGamePtr& game,
                                           const std::vector<std::string>& resourceIds) {
  if (!game) return;
  // An event without resource ids is logged and dropped, so no entry with an empty id list gets
  // into a batch.
  if (resourceIds.empty()) {
    VantorDebug::LogError(game->name + " -> Null Vantor Event Resource Ids of " + game->name + ", ");
    return;
  }
  VantorEventBodyVantorIDs entry;
  entry.game_id = game->game_id;
  entry.resource_ids = resourceIds;
  list.push_back(std::move(entry));
}

// Without checkSendCondition the event is only queued and goes out with a later check, for example
// the one in CheckAutoSendDelayEvents.
void VantorSystemManagers::AddDisplayedEvent(const VantorGamePtr& game, const std::vector<std::string>& resourceIds,
                                             bool checkSendCondition) {
  AddVantorEvents(currentDisplayedEventIds, game, resourceIds);
  if (checkSendCondition) CheckSendDisplayedEventToServer();
}

// One click feeds several reports: the batch with its resource ids, the install and click records,
// the tags and the offer wall callback. Missing resource ids stop only the first of these.
void VantorSystemManagers::AddClickEvent(const VantorGamePtr& game, const std::vector<std::string>& resourceIds,
                                         bool isOfferWallItem) {
  if (!game) return;
  AddVantorEvents(currentClickEventIds, game, resourceIds);
  CheckSendClickEventToServer();
  // The empty broadcast id stands for a click on the game itself; SendBroadcastClickEvent passes
  // the id of its news item instead.
  CheckAddInnerInstallOtherAndClickEvent(game, std::string());
  SendFavoriteTagEventToServer(game);
  // Comes last, so that the reports above are queued before outside code runs.
  if (offerWallAddItem) Guard("AddOfferWallItem Error:", [&] { offerWallAddItem(game, isOfferWallItem); });
}

void VantorSystemManagers::CheckSendClickEventToServer() {
  CheckSendVantorEventsToServer(nextSendClickEventTime, minSendEventOffsetTime, currentClickEventIds,
                                inSendingClickEventIds, true);
}

void VantorSystemManagers::CheckSendDisplayedEventToServer() {
  CheckSendVantorEventsToServer(nextSendDisplayEventTime, minSendEventOffsetTime, currentDisplayedEventIds,
                                inSendingDisplayedEventIds, false);
}

// Clicks and impressions both pass through here, each with its own send time and pair of lists.
// New events gather in current, while inSending holds the one batch that is on its way.
void VantorSystemManagers::CheckSendVantorEventsToServer(float& nextSendTime, float offset,
                                                         std::vector<VantorEventBodyVantorIDs>& current,
                                                         std::vector<VantorEventBodyVantorIDs>& inSending,
                                                         bool click) {
  // A batch leaves only when there is something to send, the one before has been answered and the
  // interval is over. A filled inSending is the busy mark, which is why both callbacks have to
  // empty it.
  if (current.empty() || !inSending.empty() || nextSendTime > NowTime()) return;
  // Counted from the start of the request, not from its answer. With an offset of 30, a batch sent
  // at 100 blocks the next until 130, also when it fails.
  nextSendTime = NowTime() + offset;
  inSending.insert(inSending.end(), current.begin(), current.end());
  // Emptied right after the copy, so that events arriving during the request start a new batch and
  // are neither lost nor sent twice.
  current.clear();
  const char* okName = click ? "SendClickEventSuccess" : "SendDisplayedEventSuccess";
  const char* failName = click ? "SendClickEventFail" : "SendDisplayedEventFail";
  // The callbacks run after this call has returned and reach the lists through these pointers. The
  // lists are members of the manager, so it has to exist until the answer comes.
  auto* sending = &inSending;
  auto* waiting = &current;
  auto success = [sending, okName](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
    sending->clear();
    VantorDebug::Log(std::string(okName) + ":" + r->ResponeState());
  };
  auto fail = [sending, waiting, failName](const std::string& t) {
    // A failed batch goes behind the events that came in meanwhile: with D waiting and A, B
    // failed, the next batch is D, A, B. It is not sent from here but waits for the next check.
    waiting->insert(waiting->end(), sending->begin(), sending->end());
    sending->clear();
    VantorDebug::LogError(std::string(failName) + ":" + t);
  };
  if (click)
    StartCoroutine(ServerConnector::SendClickEvenst(success, fail, inSending));
  else
    StartCoroutine(ServerConnector::SendDisplayedEvenst(success, fail, inSending));
}

void VantorSystemManagers::CheckAutoSendDelayEvents() {
  // Catches events that no direct check has sent. A list is tried only when its send time is more
  // than a further minSendEventOffsetTime in the past: with 30, a batch sent at 100 sets the time
  // to 130, and this check acts after 160, while a new click may send from 130 on.
  checkAutoSendTime = NowTime() - minSendEventOffsetTime;
  if (nextSendClickEventTime < checkAutoSendTime) CheckSendClickEventToServer();
  if (checkAutoSendTime > nextSendDisplayEventTime) CheckSendDisplayedEventToServer();
}

// ------------------------------------------------------------------ click records

void VantorSystemManagers::CheckAddInnerInstallOtherAndClickEvent(const VantorGamePtr& gameInfo,
                                                                  const std::string& broadcast_Id) {
  // A click touches three records: an install record that waits until the game is found installed,
  // a first-click record kept per game, and a new each-click record. The two click records only
  // enter queues, which CheckSendFirstClickAndEachClickEvent works off.
  if (!gameInfo) return;
  auto old = VantorPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(gameInfo->game_id);
  // The install record is written when there is none, or when its install has been reported and
  // the game is no longer installed. One that still waits for its install is left as it is and
  // keeps the ids of the earlier click.
  bool allow = !old || (old->hasSendInnerInstallOther && !IsInstalled(old->gameUrl));
  VantorDebug::Log(engine::Format(
      "CheckAddInnerInstallOtherAndClickEvent: GameID:({0}), oldData:({1}), allowAddCheckInstallFlag:({2})",
      gameInfo->game_id, old != nullptr, allow));
  std::string accountId, gameId;
  // A game in the special list is reported under the running game's id alone, any other under the
  // account id. A click through a news item adds the game id to the account id.
  if (vantorGamesInfo && vantorGamesInfo->CheckIfInSpecialGameList(gameInfo->game_id)) {
    gameId = vantorFlag->game_id;
  } else {
    accountId = vantorFlag->account_id;
    if (!broadcast_Id.empty()) gameId = vantorFlag->game_id;
  }
  if (allow) {
    if (old) {
      // The record found is the stored object itself, so changing it in place and saving the store
      // is enough.
      old->ResetValues(gameInfo, accountId, gameId, broadcast_Id);
      VantorPlayerPrefs::SaveInnerInstallOtheRecordData();
    } else {
      VantorPlayerPrefs::AddInnerInstallOtherClickEvent(gameInfo, accountId, gameId, broadcast_Id);
    }
  }
  auto first = VantorPlayerPrefs::CheckHasRecordInnerFirstClickEvent(gameInfo->game_id);
  if (!first) first = VantorPlayerPrefs::AddInnerFirstClickEvent(gameInfo, accountId, gameId, broadcast_Id);
  // Left out if it has been sent or is still in the queue. The search compares pointers, so it
  // relies on the store handing out the same object for the same game.
  if (first && !first->hasSendInnerFirstClick &&
      std::find(waitForSendFirstClickDatas.begin(), waitForSendFirstClickDatas.end(), first) ==
          waitForSendFirstClickDatas.end())
    waitForSendFirstClickDatas.push_back(first);
  // A record of its own and not the stored one, so a later click cannot change the ids of one that
  // is still queued. It is not written to the stored records.
  auto each = std::make_shared<InnerInstallOtherRecordData>();
  each->ResetValues(gameInfo, accountId, gameId, broadcast_Id);
  waitForSendEachClickDatas.push_back(each);
}

void VantorSystemManagers::SendBroadcastClickEvent(const VantorBroadcastPtr& broadcastInfo) {
  if (!broadcastInfo) return;
  // A news item that leads to a game with an id counts as a click on that game, with the news id
  // attached. All others are recorded under the news id alone.
  if (broadcastInfo->type_bool() && broadcastInfo->game && !broadcastInfo->game->game_id.empty()) {
    CheckAddInnerInstallOtherAndClickEvent(broadcastInfo->game, broadcastInfo->id);
    SendFavoriteTagEventToServer(broadcastInfo->game);
  } else {
    CheckAddBroadcastClickEvent(broadcastInfo->id);
  }
}

void VantorSystemManagers::CheckAddBroadcastClickEvent(const std::string& broadcast_Id) {
  auto old = VantorPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(broadcast_Id);
  // The stored record may be rewritten only until its first click has been sent; after that it
  // stays as it is.
  bool allow = !old || !old->hasSendInnerFirstClick;
  VantorDebug::Log(engine::Format("CheckAddBroadcastClickkEvent: GameID:({0}), oldData:({1}), allowAddCheckFlag:({2})",
                                  vantorFlag->game_id, old != nullptr, allow));
  // Begins as the old record, so that a click after the reported first one still has something to
  // put into the each-click queue.
  InnerInstallOtherRecordData::Ptr record = old;
  if (allow) {
    if (old) {
      old->ResetValues(nullptr, std::string(), vantorFlag->game_id, broadcast_Id);
      VantorPlayerPrefs::SaveBroadcastFirstClickRecordData();
    } else {
      record = VantorPlayerPrefs::AddBroadcastFirstClickEvent(vantorFlag->game_id, broadcast_Id);
    }
  }
  if (!record) return;
  if (!record->hasSendInnerFirstClick &&
      std::find(waitForSendFirstClickDatas.begin(), waitForSendFirstClickDatas.end(), record) ==
          waitForSendFirstClickDatas.end())
    waitForSendFirstClickDatas.push_back(record);
  // Here the stored record itself is queued, once for each click, so the same object can stand in
  // this queue several times.
  waitForSendEachClickDatas.push_back(record);
}

// Sends at most one record per call, and each-click records only when the first-click queue is
// empty. It therefore has to be called repeatedly: two first clicks and one each-click take at
// least three calls.
void VantorSystemManagers::CheckSendFirstClickAndEachClickEvent() {
  if ((nowSendFirstClickData && !nowSendFirstClickData->gameId.empty()) ||
      (nowSendEachClickData && !nowSendEachClickData->gameId.empty()))
    return;
  if (!waitForSendFirstClickDatas.empty()) {
    if (nowSendFirstClickData) return;
    auto record = waitForSendFirstClickDatas.front();
    waitForSendFirstClickDatas.erase(waitForSendFirstClickDatas.begin());
    SendGameInnerFirstClickEvent(record);
  } else if (!waitForSendEachClickDatas.empty()) {
    auto record = waitForSendEachClickDatas.front();
    waitForSendEachClickDatas.erase(waitForSendEachClickDatas.begin());
    SendGameInnerEachClickEvent(record);
  }
}

// The callbacks hold the record by value, which keeps it alive until the answer. They hold the
// manager only as a bare pointer, so it has to outlive the request.
void VantorSystemManagers::SendGameInnerFirstClickEvent(const InnerInstallOtherRecordData::Ptr& data) {
  if (!data) return;
  nowSendFirstClickData = data;
  StartCoroutine(ServerConnector::SendGameInnerFirstClickEvent(
      data->GetSendGameId(), data->vantor_account_id, data->vantor_game_id, data->vantor_broadcast_id,
      [this, data](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
        // Set before the save below, or the store would be written without it and the first click
        // would be due again after a restart.
        data->hasSendInnerFirstClick = true;
        VantorDebug::Log("SendGameInnerFirstClickEventSuccess:" + r->ResponeState() +
                         " -> Data:" + JsonCustom::ToJson(*data));
        // An empty gameId marks the record of a news item, which is kept in a store of its own.
        if (data->gameId.empty())
          VantorPlayerPrefs::SaveBroadcastFirstClickRecordData();
        else
          VantorPlayerPrefs::SaveInnerFirstClickRecordData();
        nowSendFirstClickData.reset();
      },
      [this, data](const std::string& t) {
        VantorDebug::LogError("SendGameInnerFirstClickEventFail:" + t);
        nowSendFirstClickData.reset();
        // A failed first click is sent on at once as an each-click. Its flag stays false, so the
        // next click on the same game or news item can queue it as a first click again.
        SendGameInnerEachClickEvent(data);
      }));
}

// A failure is logged and the record is not queued again, so an each-click gets one attempt.
void VantorSystemManagers::SendGameInnerEachClickEvent(const InnerInstallOtherRecordData::Ptr& data) {
  if (!data) return;
  nowSendEachClickData = data;
  StartCoroutine(ServerConnector::SendGameInnerEachClickEvent(
      data->GetSendGameId(), data->vantor_account_id, data->vantor_game_id, data->vantor_broadcast_id,
      [this](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
        VantorDebug::Log("SendGameInnerEachClickEventSuccess:" + r->ResponeState());
        nowSendEachClickData.reset();
      },
      [this](const std::string& t) {
        VantorDebug::LogError("SendGameInnerEachClickEventFail:" + t);
        nowSendEachClickData.reset();
      }));
}

// ------------------------------------------------------------------ installs of clicked games

void VantorSystemManagers::CheckSendInnerInstallOtherEvent() {
  // The record on its way is also the busy mark: until its answer comes, no other install is
  // looked for.
  if (nowSendInstallOtherData) return;
  // Stays at -1 when the scan finds no installed game that is still to be reported.
  nextSendInnerInstallOtherEventTime = -1;
  for (const auto& record : VantorPlayerPrefs::GetInnerInstallOtherRecordData()) {
    if (!record || record->hasSendInnerInstallOther || !IsInstalled(record->gameUrl)) continue;
    nowSendInstallOtherData = record;
    nextSendInnerInstallOtherEventTime = NowTime() + minSendEventOffsetTime;
    StartCoroutine(ServerConnector::SendGameInnerInstallOtherEvent(
        record->GetSendGameId(), record->vantor_account_id, record->vantor_game_id, record->vantor_broadcast_id,
        [this](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
          VantorDebug::PrintMessage("SendInnerInstallOtherEventSuccess:" + r->ResponeState());
          if (nowSendInstallOtherData) {
            // Set only on success, so after a failure the next scan finds the same record again.
            nowSendInstallOtherData->hasSendInnerInstallOther = true;
            VantorPlayerPrefs::SaveInnerInstallOtheRecordData();
          } else {
            VantorDebug::PrintMessage("SendInnerInstallOtherEventSuccess. nowSendInstallOtherData shouldn't been null value");
          }
          nowSendInstallOtherData.reset();
        },
        [this](const std::string& t) {
          VantorDebug::LogError("SendInnerInstallOtherEventFail:" + t);
          nowSendInstallOtherData.reset();
        }));
    // One report per call; further installed games wait for later scans.
    return;
  }
}

// ------------------------------------------------------------------ tags and news impressions

void VantorSystemManagers::SendFavoriteTagEventToServer(const VantorGamePtr& gameInfo) {
  if (!gameInfo) return;
  auto tags = gameInfo->GetTagIds();
  if (tags.empty()) {
    VantorDebug::Log(engine::Format("SendFavoriteTagEventToServer:, GameID:({0}) didn't contain any tags ",
                                    gameInfo->game_id));
    return;
  }
  // The tags are those of the clicked game, but the id sent with them is that of the running game.
  VantorDebug::PrintMessage(engine::Format("SendFavoriteTagEventToServer:, runging GameID:({0})", vantorFlag->game_id));
  StartCoroutine(ServerConnector::SendGameFavoriteTagEventEvent(
      vantorFlag->game_id, std::move(tags),
      [](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
        VantorDebug::PrintMessage("SendFavoriteTagEventSuccess:" + r->ResponeState());
      },
      [](const std::string& t) { VantorDebug::LogError("SendFavoriteTagEventFail:" + t); }));
}

// Goes out at once, without batch, record or second attempt; a failure is only logged.
void VantorSystemManagers::SendBroadcastDisplayEvent(const VantorBroadcastPtr& broadcastInfo) {
  if (!broadcastInfo) return;
  StartCoroutine(ServerConnector::SendBroadcastDisplayEvent(
      vantorFlag->game_id, broadcastInfo->id,
      [](std::shared_ptr<VantorResponseBodyBaseMessage> r) {
        VantorDebug::Log("SendBroadcastDisplayEventSuccess:" + r->ResponeState());
      },
      [](const std::string& t) { VantorDebug::LogError("SendBroadcastDisplayEventEventFail:" + t); }));
}

}  // namespace VantorSystem
