/* Runs scripts under the JavaScript engine of the desktop shell's web view (JavaScriptCore, with
 * the system's ICU), without a window. The scripts share one context; the last one leaves its
 * verdict in globalThis.engineCheckReport: the text "ok", or the lines of what went wrong.
 *   run_in_web_engine SCRIPT...
 * Exit status: 0 for "ok", 1 for a failed check or a script that threw, 2 for a usage error. */
#include <glib.h>
#include <jsc/jsc.h>
#include <stdio.h>
#include <string.h>

static int report_exception(JSCContext *context, const char *path) {
  JSCException *exception = jsc_context_get_exception(context);
  if (exception == NULL) return 0;
  char *text = jsc_exception_report(exception);
  fprintf(stderr, "%s threw:\n%s\n", path, text);
  g_free(text);
  return 1;
}

static int evaluate_file(JSCContext *context, const char *path) {
  char *source = NULL;
  gsize length = 0;
  GError *error = NULL;
  if (!g_file_get_contents(path, &source, &length, &error)) {
    fprintf(stderr, "cannot read %s: %s\n", path, error->message);
    g_error_free(error);
    return 1;
  }
  JSCValue *result = jsc_context_evaluate_with_source_uri(context, source, (gssize)length, path, 1);
  g_free(source);
  if (result != NULL) g_object_unref(result);
  return report_exception(context, path);
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s SCRIPT...\n", argv[0]);
    return 2;
  }
  JSCContext *context = jsc_context_new();
  int failed = 0;
  for (int i = 1; i < argc && !failed; i++) failed = evaluate_file(context, argv[i]);
  if (!failed) {
    JSCValue *report = jsc_context_evaluate(context, "String(globalThis.engineCheckReport)", -1);
    char *text = report != NULL ? jsc_value_to_string(report) : NULL;
    if (text != NULL && strcmp(text, "ok") == 0) {
      printf("ok: every check held under this engine\n");
    } else {
      fprintf(stderr, "%s\n", text != NULL ? text : "no report");
      failed = 1;
    }
    g_free(text);
    if (report != NULL) g_object_unref(report);
  }
  g_object_unref(context);
  return failed;
}
