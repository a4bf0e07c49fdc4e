#include "online/register.h"

#include "engine/scene/registry.h"
#include "online/native/native_services.h"
#include "online/native/native_stand_ins.h"
#include "online/services/app_metrics.h"
#include "online/services/externals.h"
#include "online/services/inbox.h"
#include "online/services/notifications.h"
#include "online/services/remote_config.h"
#include "online/shelf/bookshelf_3d.h"
#include "online/shelf/shelf_downloader.h"
#include "online/shelf/shelf_resource_manager.h"
#include "online/shelf/shelf_ui.h"
#include "online/shelf/swipe_gate.h"

namespace nuppi {

void RegisterOnlineComponents() {
    using namespace QBBookshelf;
    auto& r = ComponentRegistry::Instance();
    r.Add<QBBookshelfResourceManager>();
    r.Add<QBBookshelfResourceDownloader>();
    r.Add<DeviceDetailsInitializer>();
    r.Add<SwipeGate>();
    r.Add<CanvasController>();
    r.Add<QBBookshelfUI>();
    r.Add<QBBookshelfUIItem>();
    r.Add<BookShelfDemoLauncher>();
    r.Add<BSMultiImageButton>();
    r.Add<NoConnectionDialog>();
    r.Add<Bookshelf>();
    r.Add<BookshelfItem>();
    r.Add<BookshelfBackgroundOverlay>();
    r.Add<QBUtils>();
    r.Add<QBAppMetrics>();
    r.Add<QBRemoteConfig>();
    r.Add<QBInAppReview>();
    r.Add<Demo_InAppReview>();
    r.Add<QBExternals>();
    r.Add<DeepLinksNativeHandler>();
    r.Add<InboxCampaignReceiver>();
    r.Add<EndpointPoller>();
    r.Add<MarketingDemo>();
    r.Add<PauseBehaviour>();
    r.Add<NativeSwipeGateStandIn>();
    RegisterNativeStandIns();
}

} // namespace nuppi
