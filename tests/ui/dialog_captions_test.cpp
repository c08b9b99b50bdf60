// The titles the window system shows. Handing a title to the X server, Qt adds
// " — <display name>" unless the title already ends with the application's display name;
// windowTitle() does not show that, so the titles are read back from the server. Under another
// platform the test runs itself again on a virtual X server.
#include "main_form_probe.h"
#include "ui/about_form.h"
#include "ui/font_dialog.h"
#include "ui/help_form.h"
#include "ui/password_form.h"
#include "ui/properties_form.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace haw::test {
namespace {

// _NET_WM_NAME of a window as the X server holds it. The requests go over Qt's own connection, so
// they come after every title Qt has sent. libxcb is in the process with the xcb platform plugin
// but not linked into the tests, hence the look-ups.
class TX11Titles {
public:
    TX11Titles() : FLibrary(::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
        auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (X11 == nullptr || FLibrary == nullptr)
            return;
        FConnection = X11->connection();
        Find("xcb_intern_atom", FInternAtom);
        Find("xcb_intern_atom_reply", FInternAtomReply);
        Find("xcb_get_property", FGetProperty);
        Find("xcb_get_property_reply", FGetPropertyReply);
        Find("xcb_get_property_value", FValue);
        Find("xcb_get_property_value_length", FValueLength);
        FName = Atom("_NET_WM_NAME");
        FUtf8 = Atom("UTF8_STRING");
    }
    ~TX11Titles() {
        if (FLibrary != nullptr)
            ::dlclose(FLibrary);
    }
    TX11Titles(const TX11Titles&) = delete;
    TX11Titles& operator=(const TX11Titles&) = delete;

    [[nodiscard]] bool Ready() const {
        return FName != 0 && FUtf8 != 0 && FGetProperty && FGetPropertyReply && FValue &&
               FValueLength;
    }

    [[nodiscard]] QString Title(const QWidget& Window) const {
        const auto Id = static_cast<xcb_window_t>(Window.winId());
        xcb_get_property_reply_t* Reply = FGetPropertyReply(
            FConnection, FGetProperty(FConnection, 0, Id, FName, FUtf8, 0, 1024), nullptr);
        if (Reply == nullptr)
            return QStringLiteral("<no reply>");
        const QString Title =
            QString::fromUtf8(static_cast<const char*>(FValue(Reply)), FValueLength(Reply));
        std::free(Reply);
        return Title;
    }

private:
    template <class TFunction> void Find(const char* Name, TFunction*& Function) const {
        Function = reinterpret_cast<TFunction*>(::dlsym(FLibrary, Name));
    }

    [[nodiscard]] xcb_atom_t Atom(const char* Name) const {
        if (!FInternAtom || !FInternAtomReply)
            return 0;
        const auto Length = static_cast<std::uint16_t>(std::strlen(Name));
        xcb_intern_atom_reply_t* Reply =
            FInternAtomReply(FConnection, FInternAtom(FConnection, 1, Length, Name), nullptr);
        if (Reply == nullptr)
            return 0;
        const xcb_atom_t Found = Reply->atom;
        std::free(Reply);
        return Found;
    }

    void* FLibrary = nullptr;
    xcb_connection_t* FConnection = nullptr;
    decltype(&xcb_intern_atom) FInternAtom = nullptr;
    decltype(&xcb_intern_atom_reply) FInternAtomReply = nullptr;
    decltype(&xcb_get_property) FGetProperty = nullptr;
    decltype(&xcb_get_property_reply) FGetPropertyReply = nullptr;
    decltype(&xcb_get_property_value) FValue = nullptr;
    decltype(&xcb_get_property_value_length) FValueLength = nullptr;
    xcb_atom_t FName = 0;
    xcb_atom_t FUtf8 = 0;
};

// The test program gives the application a display name (tests/ui/main.cpp); the editor gives
// none. An empty name, which Qt has nothing to append from, stands in for none here.
class TNoDisplayName {
public:
    TNoDisplayName() : FSaved(QGuiApplication::applicationDisplayName()) {
        QGuiApplication::setApplicationDisplayName(QString());
    }
    ~TNoDisplayName() { QGuiApplication::setApplicationDisplayName(FSaved); }
    TNoDisplayName(const TNoDisplayName&) = delete;
    TNoDisplayName& operator=(const TNoDisplayName&) = delete;

private:
    QString FSaved;
};

struct TCaptionRow {
    const char* Caption;
    std::function<std::unique_ptr<QWidget>(QWidget* Owner)> Make;
};

std::unique_ptr<QWidget> PhraseDialog(QWidget* Owner, THawPhraseKind Kind) {
    auto Form = std::make_unique<TfrmPassword>(Owner);
    Form->SetKind(Kind);
    return Form;
}

std::unique_ptr<QWidget> FileDialog(QWidget* Owner, const char* Title) {
    // As the UI seam builds it, with Qt's own dialog so it is a window of this process.
    auto Dialog = std::make_unique<QFileDialog>(Owner, QLatin1String(Title));
    Dialog->setOption(QFileDialog::DontUseNativeDialog);
    return Dialog;
}

// The titles X11 shows: on Xvfb only, where ctest runs this binary again (ui_native_x11).
class TDialogCaptionTest : public TMainFormTest {
protected:
    void SetUp() override {
        TMainFormTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under Xvfb (ctest's ui_native_x11)";
    }
};

TEST_F(TDialogCaptionTest, TheWindowSystemShowsEachCaptionAsGiven) {
    const TNoDisplayName Unnamed;
    const TX11Titles Titles;
    ASSERT_TRUE(Titles.Ready()) << "cannot read window properties from the X server";

    TfrmMain& F = MakeForm();
    F.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Titles.Title(F).toStdString(), "Hush-And-Write");

    const TCaptionRow Rows[] = {
        {"Password Protection",
         [](QWidget* Owner) { return PhraseDialog(Owner, THawPhraseKind::pkEnter); }},
        {"Confirm Phrase",
         [](QWidget* Owner) { return PhraseDialog(Owner, THawPhraseKind::pkConfirm); }},
        {"Text Properties", [](QWidget* Owner) { return std::make_unique<TfrmProperties>(Owner); }},
        {"Hush-And-Write Help", [](QWidget* Owner) { return std::make_unique<TfrmHelp>(Owner); }},
        {"About Hush-And-Write", [](QWidget* Owner) { return std::make_unique<TfrmAbout>(Owner); }},
        {"Font", [](QWidget* Owner) { return std::make_unique<THawFontDialog>(Owner, 6, 32); }},
        {"Open File", [](QWidget* Owner) { return FileDialog(Owner, "Open File"); }},
        {"Save File", [](QWidget* Owner) { return FileDialog(Owner, "Save File"); }},
    };
    for (const TCaptionRow& Row : Rows) {
        SCOPED_TRACE(Row.Caption);
        const std::unique_ptr<QWidget> Dialog = Row.Make(&F);
        Dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(Dialog->windowTitle().toStdString(), Row.Caption);
        EXPECT_EQ(Titles.Title(*Dialog).toStdString(), Row.Caption);
        Dialog->hide();
    }
}

} // namespace
} // namespace haw::test
