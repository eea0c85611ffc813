#pragma once
// The store's part of the boot: the purchase services in their slots of the
// persistent registry (IAPManager, IAPPurchaseProvider,
// PurchaseConsumeManager), the shell's store port, the platform store's
// confirmation window, the products registered from the game tables, the
// confirmations left by an earlier run sent again after the login, the
// templates of the store popups, and each scene's top bar.
//
//   FZ2::StoreInstall::Install();   // after the map's and the level flow's installs
namespace FZ2::StoreInstall {

void Install();
// Registers the store popups' templates (again) in their pools.
void RegisterTemplates();

}  // namespace FZ2::StoreInstall
