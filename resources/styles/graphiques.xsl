<?xml version="1.0" encoding="UTF-8"?>
<!-- A picture element: its parameters, then the picture. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="file">
    <figure><img class="graphique" src="{.}" alt="{.}"/></figure>
  </xsl:template>
</xsl:stylesheet>
