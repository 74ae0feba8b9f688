/*
 * Runs real conversions through the hosted control object and watches the Progress events that
 * connected sinks receive. A sink is a dispatch object with one member; the control calls it by
 * reference, so sinks connected to the same control share the argument. The conversion reads and
 * writes bitmap files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "library/posix/pixmura_object.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/core/control/control_test_site.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura {
namespace {

using platform::InvokeKind;
using platform::Variant;
using platform::VariantType;

// A host's event sink: Progress has DISPID 1 in the event interface.
struct ProgressSink {
  std::vector<int> received;
  std::vector<VariantType> types;
  std::shared_ptr<platform::DispatchObject> object = std::make_shared<platform::DispatchObject>();

  ProgressSink() {
    // The handler captures this, so a sink must stay where it was built for as long as events can
    // reach it.
    object->addMember("Progress", 1, InvokeKind::Method, [this](std::span<Variant> args) {
      // Type and value are noted before the overwrite below, so they are what the control or an
      // earlier sink left there.
      types.push_back(args[0].type());
      received.push_back(args[0].toByte());
      args[0] = Variant::Byte(0);  // by reference: the sink may write into it
      return Variant();
    });
  }
};

struct Converting {
  testing::TempDir dir;
  std::shared_ptr<testing::RecordingSite> site = std::make_shared<testing::RecordingSite>();
  std::shared_ptr<platform::HostedControl> hosted = PixmuraObject::create();

  // The site is connected before the properties are set up, and the source picture is saved for
  // convert to read.
  Converting() {
    hosted->setSite(site);
    hosted->InitProperties();
    const auto picture = testing::pictureOf({{testing::R}, {testing::W}, {testing::B}});
    platform::saveBmp(pixelsOf(*picture), dir.file("in.bmp"));
  }
  // Overwrites the same output file, so it can be called repeatedly.
  void convert() {
    std::vector<Variant> args{Variant::String(dir.file("in.bmp")),
                              Variant::String(dir.file("out.bmp"))};
    platform::invokeByName(hosted->object(), "ConvertToSprite", InvokeKind::Method, args);
  }
};

TEST(ProgressEvents, ConnectedSinksGetPctAsAByteUntilDisconnected) {
  Converting c;
  ProgressSink first, second;
  const auto cookie = c.hosted->connectEvents(first.object);
  c.hosted->connectEvents(second.object);
  EXPECT_NE(cookie, 0u);
  c.convert();
  ASSERT_FALSE(first.received.empty());
  // The last event reports completion, whatever steps came before it.
  EXPECT_EQ(first.received.back(), 100);
  for (VariantType type : first.types) EXPECT_EQ(type, VariantType::Byte);
  // What the first sink wrote into Pct the second one sees.
  for (int pct : second.received) EXPECT_EQ(pct, 0);
  EXPECT_EQ(second.received.size(), first.received.size());
  EXPECT_GT(c.site->pumped, 0);  // the host's messages are pumped as it runs

  const auto before = first.received.size();
  // The cookie removes just the first sink.
  c.hosted->disconnectEvents(cookie);
  c.convert();
  EXPECT_EQ(first.received.size(), before);
  // The same picture gives the same number of events again, so the sink still connected ends with
  // twice the count.
  EXPECT_EQ(second.received.size(), 2 * before);
}

}  // namespace
}  // namespace pixmura
