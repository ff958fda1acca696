// The component's own module, not the feature's index: this page's code loads with every page,
// and the index would bring the whole signed-in frame (counter, offline sync) into each first load.
import { NotFoundPage } from "@/features/frame/components/NotFoundPage";

export default function NotFound() {
  return <NotFoundPage />;
}
