/* Starts a program and prints the milliseconds from just before its exec to the moment a
 * top-level window with the given title is mapped on the X display; then ends the program.
 *
 *     map_timer TITLE TIMEOUT_MS PROGRAM [ARGUMENTS...]
 *
 * It needs a display without a window manager, so that top-level windows are children of the
 * root window and their MapNotify events reach it. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec clock;
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return (double)clock.tv_sec * 1000.0 + (double)clock.tv_nsec / 1e6;
}

static int has_title(Display* display, Window window, const char* title) {
    XTextProperty property;
    int matches = 0;
    Atom utf8_name = XInternAtom(display, "_NET_WM_NAME", False);
    if (XGetTextProperty(display, window, &property, utf8_name) && property.value) {
        matches = strcmp((const char*)property.value, title) == 0;
        XFree(property.value);
    }
    if (!matches && XGetTextProperty(display, window, &property, XA_WM_NAME) && property.value) {
        matches = strcmp((const char*)property.value, title) == 0;
        XFree(property.value);
    }
    return matches;
}

/* A window may be gone before its title is read: that is no reason to stop. */
static int ignore_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: map_timer TITLE TIMEOUT_MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char* title = argv[1];
    const double timeout = atof(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_timer: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[3], &argv[3]);
        _exit(127);
    }
    double shown = -1.0;
    while (shown < 0.0 && now_ms() - start < timeout) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                has_title(display, event.xmap.window, title)) {
                shown = now_ms() - start;
                break;
            }
        }
        if (shown < 0.0) {
            struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    if (shown < 0.0) {
        fprintf(stderr, "map_timer: no window titled \"%s\" within %.0f ms\n", title, timeout);
        return 1;
    }
    printf("%.1f\n", shown);
    return 0;
}
