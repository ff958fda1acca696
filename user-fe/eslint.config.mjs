// The interface's lint rules: TypeScript's recommended checks, the rules of hooks and Next's own.
// Who may import whom is not here: .dependency-cruiser.cjs holds the layers.
import js from "@eslint/js";
import nextPlugin from "@next/eslint-plugin-next";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

export default tseslint.config(
  { ignores: ["out/**", ".next/**", "node_modules/**", "next-env.d.ts"] },
  js.configs.recommended,
  tseslint.configs.recommended,
  nextPlugin.configs["core-web-vitals"],
  {
    // The two classic rules of hooks. The plugin's React Compiler rules (set-state-in-effect,
    // refs, purity…) judge code for a compiler this interface is not built with.
    plugins: { "react-hooks": reactHooks },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
    },
  },
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_", caughtErrors: "none" }],
      // The static export has no image optimiser: every picture (logos, product photos, a
      // preview of an upload) is a plain <img>.
      "@next/next/no-img-element": "off",
      // Control characters are matched on purpose: file names, CSV cells and receipt text are
      // cleaned of them.
      "no-control-regex": "off",
    },
  },
  {
    // End-to-end suites run in Node: `useE2eSuite` is the harness's set-up, not a React hook; they
    // read the stand-in's answers as loose JSON and check them field by field.
    files: ["e2e/**/*.e2e.ts"],
    rules: { "react-hooks/rules-of-hooks": "off", "@typescript-eslint/no-explicit-any": "off" },
  },
  {
    // Tool configurations written as CommonJS modules (.dependency-cruiser.cjs).
    files: ["**/*.cjs"],
    languageOptions: { sourceType: "commonjs", globals: { module: "writable", require: "readonly" } },
  },
);
