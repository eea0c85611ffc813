/*
 * Lets shell code run through its ports without the real services, and lets a test check the order
 * of calls across them in one list of strings. A test constructs the object, sets the answer
 * fields it needs, calls Bind, runs the code and reads the journal, whole or through With.
 * SocialAccount and StorePurchasing only answer from their fields and write nothing. The ports are
 * process-wide, so both constructor and destructor reset them.
 */
#pragma once
// Stand-ins for the later subsystems' services that the shell reaches
// through its ports (app/ports/NeighbourServices.h). Each records what it
// was asked into a shared journal; Bind() binds every port to these fakes
// for the test, and the destructor unbinds all ports again.
//
//   FakeNeighbourServices neighbours;
//   neighbours.Bind();
//   ... neighbours.journal == {"flush", "banner show"}
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/PopupType.h"
#include "app/ports/NeighbourServices.h"

class FakeNeighbourServices {
public:
    using Journal = std::vector<std::string>;

    // Each journaling fake holds a plain pointer to the outer object's journal and does not own
    // it. Code that keeps a fake's shared pointer must not call it after the outer object is gone.
    struct NetworkQueue : FZ2::Ports::INetworkQueue {
        explicit NetworkQueue(Journal* j) : journal(j) {}
        void AllDelete_NetworkData() override { journal->push_back("queue cleared"); }
        void FlushProtocols() override { journal->push_back("flush"); }
        Journal* journal;
    };
    struct AuthLogin : FZ2::Ports::IAuthLogin {
        explicit AuthLogin(Journal* j) : journal(j) {}
        // The flag shows only in the text. With("auth") finds both forms, as "auth" is also the
        // start of "auth with data".
        void Try_Auth(bool withData) override { journal->push_back(withData ? "auth with data" : "auth"); }
        Journal* journal;
    };
    struct SocialAccount : FZ2::Ports::ISocialAccount {
        // While loggedIn is false, name and id read as empty although the fields keep their
        // values, so switching the flag is enough to move between the two states.
        bool IsLogin() const override { return loggedIn; }
        std::string UserName() const override { return loggedIn ? name : ""; }
        std::string UserId() const override { return loggedIn ? id : ""; }
        bool loggedIn = false;
        std::string name = "Mira";
        std::string id = "1029384756";
    };
    struct StorePurchasing : FZ2::Ports::IStorePurchasing {
        bool IsStoreInitialized() const override { return initialized; }
        bool initialized = true;
    };
    struct BannerAds : FZ2::Ports::IBannerAds {
        explicit BannerAds(Journal* j) : journal(j) {}
        // The two questions answer from the fields and leave no journal entry.
        bool IsEnableBannerAd() override { return enabled; }
        bool IsBannerShowing() override { return showing; }
        // Showing the banner does not set showing; a test that needs IsBannerShowing to turn true
        // sets the field itself.
        void ShowBannerAd() override { journal->push_back("banner show"); }
        Journal* journal;
        bool enabled = true;
        bool showing = false;
    };
    struct PiggyBankMarks : FZ2::Ports::IPiggyBankMarks {
        explicit PiggyBankMarks(Journal* j) : journal(j) {}
        void RefreshShowWorldMap() override { journal->push_back("piggy marks"); }
        Journal* journal;
    };
    struct PetTutorial : FZ2::Ports::IWorldMapPetTutorial {
        explicit PetTutorial(Journal* j) : journal(j) {}
        // Here the question itself is journaled with its index, so asking for pet 2 adds "pet
        // condition 2". The answer is the same for every index.
        bool IsTutorialCondition(int petIndex) override {
            journal->push_back("pet condition " + std::to_string(petIndex));
            return condition;
        }
        void TurnOn_TutorialPet_1() override { journal->push_back("pet tutorial"); }
        Journal* journal;
        bool condition = false;
    };
    struct PetFreeTime : FZ2::Ports::IPetFreeTime {
        explicit PetFreeTime(Journal* j) : journal(j) {}
        void CheckPetFreeTime() override { journal->push_back("pet free time"); }
        Journal* journal;
    };
    struct HeartTime : FZ2::Ports::IHeartTime {
        explicit HeartTime(Journal* j) : journal(j) {}
        void CheckHeartTime() override { journal->push_back("heart time"); }
        Journal* journal;
    };
    // The feature service: answers through `answer`, which the test sets
    // (empty: it keeps the callbacks in `onLoad` / `onError` for later).
    struct VoxtelFeature : FZ2::Ports::IVoxtelFeature {
        explicit VoxtelFeature(Journal* j) : journal(j) {}
        // The entry and the context are stored before the optional throw, so a test of the failure
        // path can still check that INIT was called and with what.
        void INIT(const FZ2::Ports::VoxtelFeatureContext& c) override {
            journal->push_back("feature init");
            context = c;
            if (throwOnInit) throw std::runtime_error("feature service down");
        }
        // Calls neither callback. A test ends the load by calling onLoad or onError, which makes
        // the moment and the outcome its own choice. A second load replaces the stored pair, and
        // before the first load both are empty and must not be called.
        void LOAD_INFO(std::function<void()> load, std::function<void(const std::string&)> error) override {
            journal->push_back("feature load");
            onLoad = std::move(load);
            onError = std::move(error);
        }
        Journal* journal;
        FZ2::Ports::VoxtelFeatureContext context;
        std::function<void()> onLoad;
        std::function<void(const std::string&)> onError;
        bool throwOnInit = false;
    };
    struct StartupFunnel : FZ2::Ports::IStartupFunnel {
        explicit StartupFunnel(Journal* j) : journal(j) {}
        void LogLoadSuccess(FZ2::Ports::TrackingLoadType t) override {
            // The type's name follows the outcome, so With("funnel ok") picks the successes,
            // With("funnel fail") the failures and With("funnel") both. Popup entries start with
            // "open" or "exit" and stay apart.
            journal->push_back(std::string("funnel ok ") + FZ2::Ports::TrackingLoadTypeName(t));
        }
        void LogLoadFail(FZ2::Ports::TrackingLoadType t) override {
            journal->push_back(std::string("funnel fail ") + FZ2::Ports::TrackingLoadTypeName(t));
        }
        void LogPopUpOpen(PopupType t) override { journal->push_back("open " + std::string(PopupTypeName(t))); }
        void LogPopUpExit(PopupType t) override { journal->push_back("exit " + std::string(PopupTypeName(t))); }
        Journal* journal;
    };

    FakeNeighbourServices()
        : networkQueue(std::make_shared<NetworkQueue>(&journal)),
          authLogin(std::make_shared<AuthLogin>(&journal)),
          socialAccount(std::make_shared<SocialAccount>()),
          storePurchasing(std::make_shared<StorePurchasing>()),
          bannerAds(std::make_shared<BannerAds>(&journal)),
          piggyBankMarks(std::make_shared<PiggyBankMarks>(&journal)),
          petTutorial(std::make_shared<PetTutorial>(&journal)),
          petFreeTime(std::make_shared<PetFreeTime>(&journal)),
          heartTime(std::make_shared<HeartTime>(&journal)),
          voxtelFeature(std::make_shared<VoxtelFeature>(&journal)),
          startupFunnel(std::make_shared<StartupFunnel>(&journal)) {
        // Clears ports left bound by earlier code. Until Bind is called nothing is bound by this
        // object, so a test can also cover the unbound state.
        FZ2::Ports::ResetAllPorts();
    }
    // The ports are reset before the members are destroyed, so no port still leads to a fake whose
    // journal has gone.
    ~FakeNeighbourServices() { FZ2::Ports::ResetAllPorts(); }
    // A copy would share the fakes, which would go on writing into the first object's journal.
    // Deleting the copy operations also leaves the class without a move.
    FakeNeighbourServices(const FakeNeighbourServices&) = delete;
    FakeNeighbourServices& operator=(const FakeNeighbourServices&) = delete;

    // Binds every port to these fakes.
    void Bind() {
        using namespace FZ2::Ports;
        // The ports get the same objects that the members below hold, so answer fields can still
        // be changed after binding. A new port needs its fake, a member, an initialiser and a line
        // here.
        Port<INetworkQueue>::BindInstance(networkQueue);
        Port<IAuthLogin>::BindInstance(authLogin);
        Port<ISocialAccount>::BindInstance(socialAccount);
        Port<IStorePurchasing>::BindInstance(storePurchasing);
        Port<IBannerAds>::BindInstance(bannerAds);
        Port<IPiggyBankMarks>::BindInstance(piggyBankMarks);
        Port<IWorldMapPetTutorial>::BindInstance(petTutorial);
        Port<IPetFreeTime>::BindInstance(petFreeTime);
        Port<IHeartTime>::BindInstance(heartTime);
        Port<IVoxtelFeature>::BindInstance(voxtelFeature);
        Port<IStartupFunnel>::BindInstance(startupFunnel);
    }

    // The journal entries that start with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const {
        // Returns copies in call order, so later calls do not change a result already taken.
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the entry: "pet"
        // finds "pet tutorial" and "pet free time" but not "piggy marks". An empty prefix matches
        // every entry.
        for (const auto& entry : journal)
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
        return out;
    }

    // Declared before the fakes, so it is built first and destroyed last. Nothing here empties it;
    // a test that checks a later phase alone clears it in between.
    Journal journal;
    std::shared_ptr<NetworkQueue> networkQueue;
    std::shared_ptr<AuthLogin> authLogin;
    std::shared_ptr<SocialAccount> socialAccount;
    std::shared_ptr<StorePurchasing> storePurchasing;
    std::shared_ptr<BannerAds> bannerAds;
    std::shared_ptr<PiggyBankMarks> piggyBankMarks;
    std::shared_ptr<PetTutorial> petTutorial;
    std::shared_ptr<PetFreeTime> petFreeTime;
    std::shared_ptr<HeartTime> heartTime;
    std::shared_ptr<VoxtelFeature> voxtelFeature;
    std::shared_ptr<StartupFunnel> startupFunnel;
};
