"use client";

// The component's own module, not the feature's index: this page's code loads with every page,
// and the index would bring the whole signed-in frame (counter, offline sync) into each first load.
import { GlobalErrorPage } from "@/features/frame/components/GlobalErrorPage";

export default function GlobalError({ reset }: { error: Error; reset: () => void }) {
  return <GlobalErrorPage reset={reset} />;
}
