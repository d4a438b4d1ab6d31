#pragma once
// The offer wall: game currency for installing the publisher's other games.
// A game offers a reward when the server gives it a reward value (gtoken)
// and a description (gtoken_desc). A click on such a game on an offer-wall
// card records it in the saved click history; once the player comes back
// with the game installed, the reward is claimed once: the records move into
// a claim, the claim's total goes to exactly one reward listener (a relay,
// VantorOfferWallRewardRegister), and only when that listener took it do the
// records move on into the saved reward history.
//
// A claim that no listener took stays saved as a pending claim (with its own
// id) and is offered again at the next claim, so a missing or failing reward
// handler never loses a reward and two relays never pay it twice.
//
// VantorOfferWallList is also the window (made from the resource
// "VantorOfferWallList"); the histories are class-wide and live for the run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "promotion/VantorMessageBodies.h"

namespace VantorSystem {

class VantorDetailFillItem;
class VantorSystemManagers;

class VantorOfferWallList : public engine::Behaviour {
  KELVOR_TYPE(VantorOfferWallList, engine::Behaviour)

 public:
  // One recorded offer-wall game, saved as JSON with the field names as keys.
  struct OfferWallRecordData {
    static constexpr const char* kJsonTypeName = "VantorSystem.VantorOfferWallList.OfferWallRecordData";
    std::string gameId;
    int rewardValue = 0;
    std::string gameUrl;  // the store link, for the installed check

    template <class V>
    void VisitFields(V& v) {
      v("gameId", gameId);
      v("rewardValue", rewardValue);
      v("gameUrl", gameUrl);
    }
    std::string ToString() const;
    static bool ContainInList(const std::vector<OfferWallRecordData>& list, const std::string& gameId);
    static OfferWallRecordData GetFromGameInfo(const VantorGamePtr& game);
    bool CheckWaitForClaimReward(VantorSystemManagers* manager) const;
  };

  // A claim taken out of the click history and not yet taken by a listener.
  struct OfferWallPendingClaim {
    static constexpr const char* kJsonTypeName = "VantorSystem.VantorOfferWallList.OfferWallPendingClaim";
    std::string claimId;
    int rewardValue = 0;  // the sum of the records' rewards
    std::vector<OfferWallRecordData> records;

    template <class V>
    void VisitFields(V& v) {
      v("claimId", claimId);
      v("rewardValue", rewardValue);
      v("records", records);
    }
  };

  // A reward listener answers true when it passed the reward on.
  using OfferWallRewardHandler = std::function<bool(int reward)>;

  static constexpr const char* kResourceName = "VantorOfferWallList";
  static constexpr const char* PendingClaimsKey = "VantorSystem.OfferWallPendingClaims";

  // ------------------------------------------------------------ class-wide state
  static inline engine::Ref<VantorOfferWallList> _instance;
  static inline engine::WorldFlag initedRecordDatas{false};  // the saved lists were read in this world
  static inline std::vector<OfferWallRecordData> offerWallClickHistory;
  static inline std::vector<OfferWallRecordData> offerWallRewardHistory;
  static inline std::vector<OfferWallPendingClaim> offerWallPendingClaims;

  // ------------------------------------------------------------ fields
  bool allowEscapeToClose = false;
  bool destroyToClose = true;
  engine::Ref<engine::GameObject> rootItem;

  // ------------------------------------------------------------ window
  static VantorOfferWallList* Instance();
  static void ShowOfferWall();
  void Show();
  bool IsInShowing() const;
  void Close();
  void InitItems();

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  // ------------------------------------------------------------ offers and records
  static bool CheckAllowOfferWallButton();
  static bool CheckAllowOfferWall(const VantorGamePtr& game);
  static int GetOfferWallRewardValue(const VantorGamePtr& game, bool logEmptyError);
  static void AddOfferWallItem(const VantorDetailFillItem* card);
  // The click recording of a card's game (isOfferWallCard: the card's flag).
  static void AddOfferWallItem(const VantorGamePtr& game, bool isOfferWallCard);
  static bool CheckNeedClaimReward(bool requireHasAddRewardEvent);
  static void TryClaimOfferWallReward();
  static bool CheckHasAddRewardEvent(bool logNullError);
  static void CheckUpdateErrorRewardValue();
  static void CheckAutoClose();
  static void CheckInitedCacheData();

  // The reward event: add answers an id for remove.
  static int AddOnOfferWallReward(OfferWallRewardHandler handler);
  static void RemoveOnOfferWallReward(int id);

  static void SetOfferWallRewardItemFlag(VantorDetailFillItem* card, bool flag);
  static void SetOfferWallRewardItemFlag(const std::vector<engine::Ref<VantorDetailFillItem>>* cards, bool flag);

  // Connects the manager's click and page hooks to the offer wall.
  static void InstallManagerHooks();
  // Forgets the window, the histories and the listeners (a new run in tests).
  static void ResetStatics();

 private:
  // Offers one claim to the listeners in order until one takes it; a taken
  // claim's records go into the reward history. True when taken.
  static bool DeliverClaim(const OfferWallPendingClaim& claim);
  static void SaveClickHistory();
  static void SaveRewardHistory();
  static void SavePendingClaims();
  static std::string NewClaimId();

  static inline std::vector<std::pair<int, OfferWallRewardHandler>> rewardListeners_;
  static inline int nextListenerId_ = 1;
  static inline bool delivering_ = false;
};

}  // namespace VantorSystem
