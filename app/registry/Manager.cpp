/*
 * Keeps a process-wide table of services by type key, each entry with the owner that stored it,
 * and drives the services a registry component declares. Awake collects the declarations, creates
 * the instances and runs the first hook; Start, Update and the application events later walk the
 * same list. The owner pointer joins the two halves: a component runs hooks on, and removes, only
 * entries it owns, so when two components declare one key the entry stays with its first holder.
 * Lazy declarations wait in a second table until a lookup asks for them.
 */
#include "app/registry/Manager.h"

#include <exception>

#include "app/util/Log.h"

namespace Voxtel {

using Util::Log;

namespace {

// Null until CreateInstance has run, which is why the callers of Instance() here test it or create
// the registry first.
std::unique_ptr<Manager>& Storage() {
    static std::unique_ptr<Manager> instance;
    return instance;
}

// An exception_ptr cannot be read directly, so the error is rethrown and caught by type. The
// pointer must not be null; callers here pass current_exception() from inside a catch block.
std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---- Manager ---------------------------------------------------------------

Manager* Manager::Instance() { return Storage().get(); }

Manager::~Manager() {
    // The services are destroyed when these locals go out of scope, while both member tables still
    // exist and are empty. A service destructor that searches the tables then finds no entry
    // instead of a map in mid-destruction.
    auto instances = std::move(managerTable_);
    auto lazy = std::move(lazyManagerTable_);
    // A moved-from map is valid but not guaranteed to be empty, hence the explicit clear.
    managerTable_.clear();
    lazyManagerTable_.clear();
}

void Manager::CreateInstance() {
    if (!Storage()) Storage() = std::make_unique<Manager>();
}

// Drops all entries but keeps the Manager object, so pointers from Instance() stay valid.
void Manager::ResetForTests() {
    Manager* manager = Instance();
    if (!manager) return;
    // Move the tables out first: an instance's destructor may use the registry.
    auto instances = std::move(manager->managerTable_);
    auto lazy = std::move(manager->lazyManagerTable_);
    manager->managerTable_.clear();
    manager->lazyManagerTable_.clear();
}

// The first entry under a key stands, and a second one is refused without a log line. A lazy
// record for the key does not block the call; GetErased then finds this instance and leaves the
// lazy creation unused.
bool Manager::AddInstance(TypeKey type, ServiceInstance instance, const void* owner) {
    if (type.IsEmpty()) return false;
    if (managerTable_.count(type)) return false;
    if (!instance.IsAlive()) {
        Log::Error(type.Name() + " instance is null");
        return false;
    }
    managerTable_.emplace(type, Stored{std::move(instance), owner});
    return true;
}

// An empty result does not always mean failure: it is also what a lazy declaration returns once it
// has been recorded. A key already in either table is refused.
ServiceInstance Manager::CreateInstance(const std::shared_ptr<ManagerCreationInfo>& creationInfo, const void* owner) {
    if (!creationInfo) return {};
    if (creationInfo->From.IsEmpty() || creationInfo->To.IsEmpty()) return {};
    if (managerTable_.count(creationInfo->To)) return {};
    if (lazyManagerTable_.count(creationInfo->To)) return {};
    if (creationInfo->Lazy) {
        lazyManagerTable_.emplace(creationInfo->To, LazyRecord{creationInfo, owner});
        return {};
    }
    return CreateInstantInternal(*creationInfo, owner);
}

ServiceInstance Manager::CreateInstantInternal(const ManagerCreationInfo& creationInfo, const void* owner) {
    ServiceInstance instance;
    if (creationInfo.Parameters) {
        try {
            instance = creationInfo.Parameters();
        } catch (...) {
            Log::Error("Failed to create a " + creationInfo.From.Name() + " instance.");
            Log::Error(creationInfo.From.Name() + " constructor threw: " + DescribeException(std::current_exception()));
            return {};
        }
    }
    // Also catches a creation info without a factory, since the instance is then still empty.
    if (!instance.IsAlive()) {
        Log::Error("Failed to create a " + creationInfo.From.Name() + " instance.");
        return {};
    }
    // A constructor may itself have stored something under the key.
    if (managerTable_.count(creationInfo.To)) return {};
    managerTable_.emplace(creationInfo.To, Stored{instance, owner});
    return instance;
}

void Manager::RemoveInstance(TypeKey type) {
    auto it = managerTable_.find(type);
    if (it == managerTable_.end()) return;
    // The instance may be destroyed here; its destructor may use the registry,
    // so the entry leaves the table before it goes.
    Stored removed = std::move(it->second);
    managerTable_.erase(it);
}

// The owner is compared only as an address, never dereferenced. A mismatch leaves the entry alone,
// so a component cannot remove a service that another one stored.
void Manager::RemoveInstance(TypeKey type, const void* owner) {
    auto it = managerTable_.find(type);
    if (it == managerTable_.end() || it->second.owner != owner) return;
    RemoveInstance(type);
}

ServiceInstance Manager::Find(TypeKey type) const {
    auto it = managerTable_.find(type);
    return it == managerTable_.end() ? ServiceInstance{} : it->second.instance;
}

// Null means either no entry or an entry stored without an owner.
const void* Manager::OwnerOf(TypeKey type) const {
    auto it = managerTable_.find(type);
    return it == managerTable_.end() ? nullptr : it->second.owner;
}

std::shared_ptr<void> Manager::GetErased(TypeKey type) {
    auto lazy = lazyManagerTable_.find(type);
    // Any stored entry, alive or not, stops the lazy creation. The lazy record stays in its table,
    // so a creation that failed is tried again at the next lookup.
    if (lazy != lazyManagerTable_.end() && !managerTable_.count(type)) {
        // Copy: creation may touch the lazy table.
        LazyRecord record = lazy->second;
        CreateInstantInternal(*record.info, record.owner);
    }
    auto it = managerTable_.find(type);
    return it == managerTable_.end() ? nullptr : it->second.instance.Lock();
}

// Unlike GetErased this creates nothing, so a lazy service that has not been looked up yet counts
// as absent.
bool Manager::HasErased(TypeKey type) const {
    auto it = managerTable_.find(type);
    return it != managerTable_.end() && it->second.instance.IsAlive();
}

// ---- ManagerSystemComponent ------------------------------------------------

Manager::ManagerSystemComponent::ManagerSystemComponent(SceneReferences references)
    : references_(std::move(references)) {}

Manager::ManagerSystemComponent::~ManagerSystemComponent() = default;

// In declaration order, including keys that CreateInstances left to another component.
std::vector<TypeKey> Manager::ManagerSystemComponent::DeclaredKeys() const {
    std::vector<TypeKey> keys;
    keys.reserve(managerInfoTable_.size());
    for (const auto& declaration : managerInfoTable_) keys.push_back(declaration.key);
    return keys;
}

bool Manager::ManagerSystemComponent::BeginDeclaration(TypeKey key) {
    if (!declaring_) {
        Log::Error("[ManagerSystemComponent] " + key.Name() +
                   " can only be declared while the component declares its services; ignored");
        return false;
    }
    // The first declaration of a key stands.
    return declaredKeys_.insert(key).second;
}

void Manager::ManagerSystemComponent::Awake() {
    CheckManagerInstance();
    declaring_ = true;
    try {
        DeclareManagers();
    } catch (...) {
        // Declarations made before the exception are kept, and their services are still created
        // below.
        Log::Error("[ManagerSystemComponent] " + Name() + ": declaring the services failed: " +
                   DescribeException(std::current_exception()));
    }
    // Closed before any service is constructed: CreateInstances holds a reference into the
    // declaration table, which must not grow meanwhile.
    declaring_ = false;
    CreateInstances();
    PreInitialize();
}

void Manager::ManagerSystemComponent::Start() { Initialize(); }

void Manager::ManagerSystemComponent::Update() { OnUpdate(); }

void Manager::ManagerSystemComponent::OnApplicationFocus(bool hasFocus) {
    Walk("OnApplicationFocus", [hasFocus](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().applicationFocus) hook->OnApplicationFocus(hasFocus);
    });
}

void Manager::ManagerSystemComponent::OnApplicationPause(bool pauseStatus) {
    Walk("OnApplicationPause", [pauseStatus](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().applicationPause) hook->OnApplicationPause(pauseStatus);
    });
}

void Manager::ManagerSystemComponent::OnApplicationQuit() {
    Walk("OnApplicationQuit", [](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().applicationQuit) hook->OnApplicationQuit();
    });
}

void Manager::ManagerSystemComponent::OnDestroy() {
    if (disposed_) return;
    // Set before the hooks run, so a Dispose hook that leads back here returns at once.
    disposed_ = true;
    OnDispose();
    // Removal waits until every Dispose hook has run, so a hook can still look up services
    // declared before or after its own.
    DestroyInstances();
}

void Manager::ManagerSystemComponent::CheckManagerInstance() {
    if (!Manager::Instance()) Manager::CreateInstance();
}

void Manager::ManagerSystemComponent::CreateInstances() {
    Manager* manager = Manager::Instance();
    for (size_t i = 0; i < managerInfoTable_.size(); ++i) {
        const Declaration& declaration = managerInfoTable_[i];
        const void* holder = manager->OwnerOf(declaration.key);
        // The two tests cover different entries: a live instance stored without an owner, and an
        // owned entry whose instance is no longer alive.
        if (manager->Find(declaration.key).IsAlive() || holder) {
            if (holder != this)
                Log::Warning("[ManagerSystemComponent] " + declaration.key.Name() +
                             " is already held by another registry component; " + Name() + " leaves it to that one");
            continue;
        }
        manager->CreateInstance(declaration.info, this);
    }
}

void Manager::ManagerSystemComponent::PreInitialize() {
    Walk("PreInitialize", [](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().preInitializable) hook->PreInitialize();
    });
}

void Manager::ManagerSystemComponent::Initialize() {
    Walk("Initialize", [](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().initializable) hook->Initialize();
    });
}

void Manager::ManagerSystemComponent::OnUpdate() {
    Walk("Tick", [](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().tick) hook->Tick();
    });
}

void Manager::ManagerSystemComponent::OnDispose() {
    Walk("Dispose", [](const ServiceInstance& instance) {
        if (auto* hook = instance.Hooks().disposable) hook->Dispose();
    });
}

void Manager::ManagerSystemComponent::DestroyInstances() {
    Manager* manager = Manager::Instance();
    if (!manager) return;
    // Goes through the owner check, so keys that were left to another component stay in the
    // registry.
    for (size_t i = 0; i < managerInfoTable_.size(); ++i) manager->RemoveInstance(managerInfoTable_[i].key, this);
}

void Manager::ManagerSystemComponent::Walk(const char* hookName,
                                           const std::function<void(const ServiceInstance&)>& call) {
    Manager* manager = Manager::Instance();
    if (!manager) return;
    // Indexes, not iterators: the table only grows while declaring, but a
    // hook may do anything else.
    for (size_t i = 0; i < managerInfoTable_.size(); ++i) {
        TypeKey key = managerInfoTable_[i].key;
        // Find does not create lazy services, so hooks pass over one until GetErased has made it.
        ServiceInstance instance = manager->Find(key);
        // Someone else's service (another registry component put it in).
        if (!instance.IsEmpty() && manager->OwnerOf(key) != this) continue;
        // Keeps the instance alive while its hook runs.
        std::shared_ptr<void> alive = instance.Lock();
        if (!alive) {
            ReportMissing(key);
            continue;
        }
        // Caught per service, so one throwing hook does not keep the later services from getting
        // theirs.
        try {
            call(instance);
        } catch (...) {
            Log::Error("[ManagerSystemComponent] " + std::string(hookName) + " of " + instance.ClassName() +
                       " threw: " + DescribeException(std::current_exception()));
        }
    }
}

void Manager::ManagerSystemComponent::ReportMissing(TypeKey key) {
    // Insert succeeds only the first time for a key. Without this, a missing service would log an
    // error on every Tick.
    if (!reportedMissing_.insert(key).second) return;
    Log::Error("[ManagerSystemComponent] " + Name() + " has no instance of " + key.Name() +
               "; its hooks are skipped and the other services go on");
}

}  // namespace Voxtel
