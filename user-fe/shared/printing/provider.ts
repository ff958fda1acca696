// The print provider alone, for the application's provider tree: importing it from here keeps the
// layout, the encoder and its code-page tables out of the code every page loads first.
export { PrintProvider } from "./components/PrintProvider";
export { usePrint } from "./components/print-context";
